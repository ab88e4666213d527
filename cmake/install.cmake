# Installing the game for the desktop: the program, its manual page, its desktop entry,
# metainfo and icons. The Debian package (debian/) installs through this too, with the program
# in games/ rather than bin/.

set(QUINDLE_APP_ID io.github.quindle.Quindle)
set(QUINDLE_RESOURCES ${PROJECT_SOURCE_DIR}/src/resources)

# The icon at every size the desktop's icon theme is given, drawn from the program's own
# designs by a small tool of ours and kept in the tree, so that building needs no program run
# on the build machine. QUINDLE_ICON_TOOL builds the tool: `cmake --build <dir> --target
# icon_images` draws them all again into src/resources, and a test checks they are as drawn.
# With QUINDLE_SANITIZE it is built and run checked like every other program; it leaks nothing,
# so LeakSanitizer stays on for it.
set(QUINDLE_ICON_SIZES 16 32 48 64 128 256)
option(QUINDLE_ICON_TOOL "Build the tool that draws the icon at every size" OFF)
if(QUINDLE_ICON_TOOL)
  add_executable(quindle_icon_png ${QUINDLE_RESOURCES}/icon_png.cpp)
  target_link_libraries(quindle_icon_png PRIVATE Qt6::Gui)
  add_custom_target(icon_images
    COMMAND bash ${QUINDLE_RESOURCES}/draw_icons.sh $<TARGET_FILE:quindle_icon_png>
      ${QUINDLE_RESOURCES}
    COMMENT "Drawing the icon at every size into ${QUINDLE_RESOURCES}"
    VERBATIM)
endif()

install(TARGETS quindle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The desktop entry and the metainfo with their translations merged in (po/).
install(FILES ${PROJECT_BINARY_DIR}/po/${QUINDLE_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/po/${QUINDLE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QUINDLE_RESOURCES}/quindle.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${QUINDLE_APP_ID}.svg)
foreach(size IN LISTS QUINDLE_ICON_SIZES)
  install(FILES ${QUINDLE_RESOURCES}/icons/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${QUINDLE_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/doc/quindle.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
