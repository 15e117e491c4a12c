# "Next >>" and the vapour pressure, boiling point and saturation calculations.
target_sources(morvath_calculators PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/next_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/standard_calculator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vap_press_calculator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/boil_pnt_calculator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saturate_calculator.cpp
)
