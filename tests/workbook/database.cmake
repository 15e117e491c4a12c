# workbook_database_tests
