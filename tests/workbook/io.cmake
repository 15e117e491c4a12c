# workbook_io_tests: the workbook model, .xls reading and writing, damaged files.
# xlrd comes from Debian's python3 (python3-xlrd), which may not be the first python3
# on PATH.
find_program(MORVATH_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT MORVATH_PYTHON3)
  find_program(MORVATH_PYTHON3 NAMES python3 REQUIRED)
endif()

add_executable(workbook_io_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/model_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/xls_roundtrip_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/xls_damaged_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/xls_save_failure_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/xls_foreign_files_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/xls_stream_layout_test.cpp
)
target_link_libraries(workbook_io_tests PRIVATE morvath_workbook GTest::gtest_main)
target_compile_definitions(workbook_io_tests PRIVATE
  MORVATH_IO_TEST_DIR="${CMAKE_CURRENT_BINARY_DIR}/io-test-files"
  MORVATH_IO_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}"
  MORVATH_PYTHON3="${MORVATH_PYTHON3}"
  MORVATH_XLRD_CHECK="${CMAKE_CURRENT_SOURCE_DIR}/xls_xlrd_check.py"
)
# Parameterized cases go by the names their suites give them, without the printed value.
gtest_discover_tests(workbook_io_tests NO_PRETTY_VALUES)
