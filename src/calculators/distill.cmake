# Simple distillation: the shot integration, the calculator window's logic, its capture
# and the data of its graphs.
target_sources(morvath_calculators PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/distill_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/distill_integration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/distill_calculator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/distill_capture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/distill_graph_data.cpp
)
