# UNIFAC tables and model tests.
target_sources(engine_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/unifac_tables_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unifac_setup_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unifac_gamma_test.cpp
)
