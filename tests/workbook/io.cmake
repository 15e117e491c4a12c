# workbook_io_tests
