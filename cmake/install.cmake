# Installing the game for the desktop: the program, its manual page, its desktop entry,
# metainfo and icons. The Debian package (debian/) installs through this too, with the program
# in games/ rather than bin/.
include(GNUInstallDirs)

set(QUINDLE_APP_ID io.github.quindle.Quindle)
set(QUINDLE_RESOURCES ${PROJECT_SOURCE_DIR}/src/resources)

# The tree keeps no binary artwork: the 48-pixel icon is drawn from the 32-pixel one by a small
# tool of our own, run while building. With QUINDLE_SANITIZE it is built and run checked like
# every other program; it leaks nothing, so LeakSanitizer stays on for it.
add_executable(quindle_icon_png ${QUINDLE_RESOURCES}/icon_png.cpp)
target_link_libraries(quindle_icon_png PRIVATE Qt6::Gui)
set_target_properties(quindle_icon_png PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
set(QUINDLE_ICON_48 ${PROJECT_BINARY_DIR}/icons/48x48/${QUINDLE_APP_ID}.png)
add_custom_command(OUTPUT ${QUINDLE_ICON_48}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/48x48
  COMMAND quindle_icon_png ${QUINDLE_RESOURCES}/mainicon.xpm 48 ${QUINDLE_ICON_48}
  DEPENDS quindle_icon_png ${QUINDLE_RESOURCES}/mainicon.xpm
  COMMENT "Drawing the 48-pixel icon"
  VERBATIM)
add_custom_target(quindle_icons ALL DEPENDS ${QUINDLE_ICON_48})

# The game needs no library of its own: the installed program keeps no search path (the one
# Qt's project setup gives every target would point outside the system's library directories).
set_target_properties(quindle PROPERTIES INSTALL_RPATH "")
install(TARGETS quindle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUINDLE_RESOURCES}/${QUINDLE_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUINDLE_RESOURCES}/${QUINDLE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QUINDLE_RESOURCES}/quindle.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${QUINDLE_APP_ID}.svg)
install(FILES ${QUINDLE_ICON_48} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
install(FILES ${PROJECT_SOURCE_DIR}/doc/quindle.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
