# The binary VLE calculation.
target_sources(calculators_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/binvle_calculator_test.cpp
)
