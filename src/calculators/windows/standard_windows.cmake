target_sources(morvath_calculator_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/standard_calculator_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vap_press_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/boil_pnt_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saturate_window.cpp
)
