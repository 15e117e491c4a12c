# The program's icon as PNG files of the hicolor theme, drawn by the desktop's own code at
# build time: ${MORVATH_ICON_DIR}/<size>x<size>/apps/morvath.png.
find_package(Qt6 REQUIRED COMPONENTS Gui)

set(_make_icons_dir ${CMAKE_SOURCE_DIR}/tools/make-icons)
add_executable(make_icons ${_make_icons_dir}/main.cpp ${CMAKE_SOURCE_DIR}/src/desktop/app_icon.cpp)
target_include_directories(make_icons PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(make_icons PRIVATE Qt6::Gui)

set(MORVATH_ICON_SIZES 16 24 32 48 64 128 256)
set(MORVATH_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(_icon_files)
foreach(size IN LISTS MORVATH_ICON_SIZES)
  list(APPEND _icon_files ${MORVATH_ICON_DIR}/${size}x${size}/apps/morvath.png)
endforeach()
add_custom_command(
  OUTPUT ${_icon_files}
  # No display is needed to paint into a pixmap. A sanitized build checks the program,
  # not what Qt keeps until exit.
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:make_icons> ${MORVATH_ICON_DIR} ${MORVATH_ICON_SIZES}
  DEPENDS make_icons
  COMMENT "Drawing the program's icon as PNG files"
  VERBATIM
)
add_custom_target(morvath_icons ALL DEPENDS ${_icon_files})
