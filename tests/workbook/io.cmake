# workbook_io_tests: the workbook model, .xls reading and writing, damaged files.
add_executable(workbook_io_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/model_test.cpp
)
target_link_libraries(workbook_io_tests PRIVATE morvath_workbook GTest::gtest_main)
gtest_discover_tests(workbook_io_tests)
