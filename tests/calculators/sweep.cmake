# The robustness sweep: random mixtures of the bundled cmpds.xls through the vapour
# pressure, boiling point and distillation calculations.
set(_sweep_source ${CMAKE_CURRENT_LIST_DIR}/robustness_sweep_test.cpp)
target_sources(calculators_tests PRIVATE ${_sweep_source})
add_dependencies(calculators_tests cmpds_xls)
if(MORVATH_SANITIZE)
  # Fewer cases where every operation is checked.
  set_source_files_properties(${_sweep_source} PROPERTIES COMPILE_DEFINITIONS MORVATH_SANITIZE)
endif()
