# calc_shared_tests: number texts, numeric field input and the results grid model.
add_executable(calc_shared_tests
  ${CMAKE_CURRENT_LIST_DIR}/number_text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_input_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid_model_test.cpp
)
target_link_libraries(calc_shared_tests PRIVATE morvath_calc_shared GTest::gtest_main)
gtest_discover_tests(calc_shared_tests)
