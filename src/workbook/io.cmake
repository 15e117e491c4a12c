# Workbook model, reading (.xls through FreeXL; .xlsx and .ods through liborcus) and
# writing (.xls: own BIFF8 records inside an OLE2 file written by libgsf).
find_package(PkgConfig REQUIRED)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
pkg_check_modules(GSF REQUIRED IMPORTED_TARGET libgsf-1)
pkg_check_modules(ORCUS REQUIRED IMPORTED_TARGET liborcus-0.17)
# liborcus's own spreadsheet model takes the parts of a file that are not cells. Its
# pkg-config file names an include folder the package does not ship (its headers are
# liborcus's), so the library is found directly.
find_library(MORVATH_ORCUS_MODEL_LIB orcus-spreadsheet-model-0.17 REQUIRED)

add_library(morvath_workbook
  ${CMAKE_CURRENT_SOURCE_DIR}/workbook.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/workbook_sheet.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/workbook_utf.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/workbook_attach.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/workbook_isolated_read.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/workbook_save.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/xls_reader.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/xls_formula_results.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/xls_ole_probe.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/xls_sst_scan.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/xls_ole_file.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/xls_biff8.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/xls_biff8_text.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/xls_biff8_globals.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/xls_biff8_sst.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/xls_biff8_sheet.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ods_xlsx_reader.cpp
)
target_include_directories(morvath_workbook PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(morvath_workbook
  PUBLIC morvath_engine
  PRIVATE PkgConfig::FREEXL PkgConfig::GSF ${MORVATH_ORCUS_MODEL_LIB} PkgConfig::ORCUS
)
