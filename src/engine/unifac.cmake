# UNIFAC parameter tables and model. The tables are generated from data/unifac by a
# small host tool, so the data files stay the one place the parameters are written.
add_executable(gen_unifac_tables ${CMAKE_SOURCE_DIR}/tools/unifac-tables/gen_unifac_tables.cpp)

set(MORVATH_UNIFAC_DATA
  ${MORVATH_DATA_DIR}/unifac/subgroups.tsv
  ${MORVATH_DATA_DIR}/unifac/main-groups.tsv
  ${MORVATH_DATA_DIR}/unifac/interactions.tsv
)
set(MORVATH_UNIFAC_TABLES_CPP ${CMAKE_CURRENT_BINARY_DIR}/unifac_tables_data.cpp)
add_custom_command(
  OUTPUT ${MORVATH_UNIFAC_TABLES_CPP}
  COMMAND gen_unifac_tables ${MORVATH_UNIFAC_DATA} ${MORVATH_UNIFAC_TABLES_CPP}
  DEPENDS gen_unifac_tables ${MORVATH_UNIFAC_DATA}
  COMMENT "Generating the UNIFAC parameter tables"
  VERBATIM
)

target_sources(morvath_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/unifac_model.cpp
  ${MORVATH_UNIFAC_TABLES_CPP}
)
