# workbook_database_tests: compound database and connect sequence, results workbook,
# capture frame, the bundled cmpds.xls.
add_executable(workbook_database_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/database_fakes.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/compound_rows_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/connect_sequence_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/results_workbook_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/capture_frame_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bundled_cmpds_test.cpp
)
target_link_libraries(workbook_database_tests PRIVATE morvath_workbook morvath_cmpds_builder morvath_test_support
  GTest::gtest_main)
target_compile_definitions(workbook_database_tests PRIVATE
  MORVATH_DATA_DIR="${MORVATH_DATA_DIR}"
  MORVATH_CMPDS_XLS="${MORVATH_CMPDS_XLS}"
)
add_dependencies(workbook_database_tests cmpds_xls)
gtest_discover_tests(workbook_database_tests)

# The bundled file as a reader nobody here wrote sees it. xlrd comes with Debian's
# python3, which need not be the first python3 on PATH.
if(NOT MORVATH_PYTHON3)
  find_program(MORVATH_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
endif()
if(NOT MORVATH_PYTHON3)
  find_program(MORVATH_PYTHON3 NAMES python3 REQUIRED)
endif()
add_test(NAME cmpds_xls_matches_sources_in_xlrd
  COMMAND ${MORVATH_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/cmpds_xlrd_check.py ${MORVATH_CMPDS_XLS} ${MORVATH_DATA_DIR})
