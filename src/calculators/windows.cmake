# The calculator windows: thin Qt layers over the calculations.
find_package(Qt6 REQUIRED COMPONENTS Widgets Charts)
add_library(morvath_calculator_windows STATIC
  ${CMAKE_CURRENT_LIST_DIR}/windows/calculator_windows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows/numeric_field.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows/grid_view.cpp
)
# Each window's sources.
include(${CMAKE_CURRENT_LIST_DIR}/windows/standard_windows.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/windows/binvle_distill_windows.cmake)
set_target_properties(morvath_calculator_windows PROPERTIES AUTOMOC ON)
target_include_directories(morvath_calculator_windows PUBLIC ${CMAKE_CURRENT_LIST_DIR}/windows)
target_link_libraries(morvath_calculator_windows PUBLIC morvath_calculators Qt6::Widgets Qt6::Charts)
