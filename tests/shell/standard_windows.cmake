# The vapour pressure, boiling point and saturation windows.
target_sources(shell_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/vap_press_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/boil_pnt_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saturate_window_test.cpp
)
