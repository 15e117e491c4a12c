# The binary VLE calculation: table, axis choice, graph data, warnings and capture.
target_sources(morvath_calculators PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/binvle_calculator.cpp
)
