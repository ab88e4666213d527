# Installing the game for the desktop, and the Debian package made from that installation.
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

# `cpack` in the build directory makes quindle_<version>_<arch>.deb. The libraries it needs
# are found by dpkg-shlibdeps; the font it is drawn in is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quindle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quindle authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle of moving a pile of coloured blocks, played with the mouse")
# The lines of a Debian description stay within 80 columns; CPack keeps these breaks.
set(CPACK_PACKAGE_DESCRIPTION "\
Five coloured blocks of different widths stand on the left of three grey
bases, the widest at the bottom. Drag them over one at a time until the whole
pile stands on the right base; a block may only be put on an empty base or on
a wider block. The window's title counts the moves, and a box congratulates
you when the pile is complete.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Quindle authors")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wine)
include(CPack)
