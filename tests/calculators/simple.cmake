# "Next >>" and the vapour pressure, boiling point and saturation calculators.
target_sources(calculators_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/next_step_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vap_press_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/boil_pnt_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saturate_test.cpp
)
# Compound records and UNIFAC groups from the project's compound tables.
target_link_libraries(calculators_tests PRIVATE morvath_compound_data)
