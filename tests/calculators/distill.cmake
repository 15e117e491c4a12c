# Simple distillation tests: the shot integration and the calculator.
target_sources(calculators_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/distill_integration_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/distill_calculator_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/distill_capture_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/distill_graph_data_test.cpp
)
# Compound records and UNIFAC groups from the project's compound tables.
target_link_libraries(calculators_tests PRIVATE morvath_compound_data)
