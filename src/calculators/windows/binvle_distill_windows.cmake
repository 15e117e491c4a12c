target_sources(morvath_calculator_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/binvle_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/distill_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dist_graph_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_chart_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/background_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_parts.cpp
)
