target_sources(morvath_calculator_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/binvle_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/distill_window.cpp
)
