# defines target morvath_workbook (library) linking morvath_engine
