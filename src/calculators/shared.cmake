# morvath_calc_shared: number texts, numeric field input and the results grid model.
add_library(morvath_calc_shared STATIC
  ${CMAKE_CURRENT_LIST_DIR}/number_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid_model.cpp
)
target_include_directories(morvath_calc_shared PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# The standard grid is filled from the engine's mixture state.
target_link_libraries(morvath_calc_shared PUBLIC morvath_engine)
