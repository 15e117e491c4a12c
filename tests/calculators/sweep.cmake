# The robustness sweep: random mixtures of the bundled cmpds.xls through the vapour
# pressure, boiling point and distillation calculations.
target_sources(calculators_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/robustness_sweep_test.cpp)
add_dependencies(calculators_tests cmpds_xls)
