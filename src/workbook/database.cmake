# target_sources(morvath_workbook PRIVATE ...) and the cmpds.xls build tool
