# Mixture pipeline, bubble-point solver, NRTL and CalcGamma tests.

# The project's compound source tables, read into engine types (also used by bench/).
add_library(morvath_compound_data STATIC ${CMAKE_CURRENT_LIST_DIR}/compound_data.cpp)
target_include_directories(morvath_compound_data PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(morvath_compound_data PUBLIC morvath_engine)
target_compile_definitions(morvath_compound_data PRIVATE
  MORVATH_COMPOUND_DIR="${MORVATH_DATA_DIR}/compounds")

target_sources(engine_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mixture_pipeline_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calc_gamma_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bubble_point_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nrtl_model_test.cpp
)
target_link_libraries(engine_tests PRIVATE morvath_compound_data)

# Replaces the global operator new to count allocations, so it gets its own program.
add_executable(engine_alloc_tests ${CMAKE_CURRENT_LIST_DIR}/hot_path_alloc_test.cpp)
target_link_libraries(engine_alloc_tests PRIVATE morvath_compound_data GTest::gtest_main)
# GCC cannot tell that the replaced operators pair malloc with free.
target_compile_options(engine_alloc_tests PRIVATE -Wno-mismatched-new-delete)
gtest_discover_tests(engine_alloc_tests NO_PRETTY_VALUES)
