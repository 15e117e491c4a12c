# make-cmpds turns the tab-separated compound sources into cmpds.xls.
set(_make_cmpds_dir ${CMAKE_SOURCE_DIR}/tools/make-cmpds)

add_library(morvath_cmpds_builder STATIC
  ${_make_cmpds_dir}/tsv_table.cpp
  ${_make_cmpds_dir}/cmpds_builder.cpp
)
# Included as "make-cmpds/cmpds_builder.h".
target_include_directories(morvath_cmpds_builder PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(morvath_cmpds_builder PUBLIC morvath_workbook)

add_executable(make_cmpds ${_make_cmpds_dir}/main.cpp)
target_link_libraries(make_cmpds PRIVATE morvath_cmpds_builder)

# Where the bundled database is built; tests read it from here.
set(MORVATH_CMPDS_XLS ${MORVATH_BIN_DIR}/cmpds.xls CACHE INTERNAL "The bundled compound database")
set(_cmpds_sources
  ${MORVATH_DATA_DIR}/compounds/cmpd-data.tsv
  ${MORVATH_DATA_DIR}/compounds/unifac.tsv
  ${MORVATH_DATA_DIR}/compounds/nrtl.tsv
  ${MORVATH_DATA_DIR}/unifac/subgroups.tsv
  ${MORVATH_DATA_DIR}/compounds/notes.tsv
  ${MORVATH_DATA_DIR}/compounds/notes-first-60.tsv
)
add_custom_command(
  OUTPUT ${MORVATH_CMPDS_XLS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MORVATH_BIN_DIR}
  COMMAND make_cmpds ${MORVATH_CMPDS_XLS} ${_cmpds_sources}
  DEPENDS make_cmpds ${_cmpds_sources}
  COMMENT "Writing the bundled compound database cmpds.xls"
  VERBATIM
)
add_custom_target(cmpds_xls ALL DEPENDS ${MORVATH_CMPDS_XLS})
