# Simple distillation: the shot integration, the calculator window's logic and the data
# of its graphs.
target_sources(morvath_calculators PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/distill_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/distill_integration.cpp
)
