# The binary VLE, distillation and distillation graph windows.
target_sources(shell_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/binvle_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/distill_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dist_graph_window_test.cpp
)
