# Compound database, connect sequence, results workbook, capture frame.
target_sources(morvath_workbook PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/compound_rows.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/compound_database.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/results_workbook.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/capture_frame.cpp
)

# The bundled cmpds.xls, written by the project's own writer beside the programs.
include(${CMAKE_SOURCE_DIR}/tools/make-cmpds/make-cmpds.cmake)
