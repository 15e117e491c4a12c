# Installation and the Debian package. The default database is looked for in the
# program's folder, so both programs and the bundled cmpds.xls go into one folder,
# lib/morvath; bin/ holds relative symbolic links to the programs (the programs find
# their folder through /proc/self/exe, which names the link's target).
set(MORVATH_INSTALL_PROGRAM_DIR lib/morvath)

set(_morvath_programs morvath-cli)
if(TARGET morvath)
  list(APPEND _morvath_programs morvath)
endif()
install(TARGETS ${_morvath_programs} RUNTIME DESTINATION ${MORVATH_INSTALL_PROGRAM_DIR})
install(FILES ${MORVATH_CMPDS_XLS} DESTINATION ${MORVATH_INSTALL_PROGRAM_DIR})

set(_morvath_links ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${_morvath_links})
foreach(program IN LISTS _morvath_programs)
  file(CREATE_LINK ../${MORVATH_INSTALL_PROGRAM_DIR}/${program} ${_morvath_links}/${program} SYMBOLIC)
  install(FILES ${_morvath_links}/${program} DESTINATION bin)
endforeach()

if(TARGET morvath)
  include(${CMAKE_SOURCE_DIR}/tools/make-icons/make-icons.cmake)
  install(FILES ${MORVATH_DATA_DIR}/morvath.desktop DESTINATION share/applications)
  install(DIRECTORY ${MORVATH_ICON_DIR} DESTINATION share/icons)
endif()

set(MORVATH_PACKAGE_MAINTAINER "Morvath developers <maintainers@morvath.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvath)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vapour-liquid equilibrium calculator for liquid mixtures")
# The summary above is the first line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Morvath calculates the vapour pressure, the boiling point, a binary table
of bubble points, a batch distillation of up to five shots and the
saturation of liquid mixtures of one to six compounds, with Ideal, UNIFAC
or NRTL activity coefficients. Compounds come from a database workbook
(.xls, .xlsx or .ods); one is bundled. Each calculation can be captured
into a results workbook saved as .xls.

The package holds the program (morvath), its command-line counterpart
(morvath-cli) and the bundled compound database.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MORVATH_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The run-time libraries (Qt, FreeXL, libgsf, liborcus) through dpkg-shlibdeps; beyond
# them a font of Arial's width, which the windows' captions are laid out for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-liberation | fonts-croscore")
include(CPack)
