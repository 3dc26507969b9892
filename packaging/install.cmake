# Install rules and the Debian package: the programs, desktop entry, icons, manual pages, README.

# The game finds its installed data from where the program lies, so any prefix or DESTDIR works;
# the prefix chosen at configure time is only the fallback.
file(RELATIVE_PATH VANTORRA_SHARE_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${VANTORRA_INSTALL_SHARE})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/frame/datenordner.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  VANTORRA_VERSION="${PROJECT_VERSION}"
  VANTORRA_SHARE_FROM_BIN="${VANTORRA_SHARE_FROM_BIN}"
  VANTORRA_SHARE_INSTALLED="${CMAKE_INSTALL_PREFIX}/${VANTORRA_INSTALL_SHARE}")

install(TARGETS vantorra vantorra-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Icons drawn by our picture generator.
set(ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(ICON_SIZES 64 128)
set(ICON_FILES "")
foreach(size ${ICON_SIZES})
  list(APPEND ICON_FILES ${ICON_DIR}/vantorra-${size}.png)
endforeach()
add_custom_command(OUTPUT ${ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ICON_DIR}
  COMMAND vantorra-artgen --icons ${ICON_DIR}
  DEPENDS vantorra-artgen
  COMMENT "Drawing the desktop icon")
# Manual pages with the version filled in, compressed as Debian keeps them.
set(MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(MAN_PAGES vantorra.6 vantorra-sim.1)
set(MAN_FILES "")
foreach(page ${MAN_PAGES})
  configure_file(${CMAKE_SOURCE_DIR}/docs/${page} ${MAN_DIR}/${page} @ONLY)
  add_custom_command(OUTPUT ${MAN_DIR}/${page}.gz
    COMMAND gzip -9 -n -c ${MAN_DIR}/${page} > ${MAN_DIR}/${page}.gz
    DEPENDS ${MAN_DIR}/${page})
  list(APPEND MAN_FILES ${MAN_DIR}/${page}.gz)
endforeach()
add_custom_target(installextras ALL DEPENDS ${ICON_FILES} ${MAN_FILES})

foreach(size ${ICON_SIZES})
  install(FILES ${ICON_DIR}/vantorra-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME vantorra.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/vantorra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MAN_DIR}/vantorra.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${MAN_DIR}/vantorra-sim.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/screenshot.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# cpack -G DEB: a package for Debian 12, dependencies found from the programs' libraries.
set(CPACK_PACKAGE_NAME vantorra)
set(CPACK_PACKAGE_VENDOR "Vantorra")
set(CPACK_PACKAGE_CONTACT "Vantorra developers <vantorra@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "isometric economic strategy game on an island")
set(CPACK_PACKAGE_DESCRIPTION
  "You and a computer opponent build lumberjack's huts, ore mines, farms, gold mines, market houses, houses and roads on one island, and steer the economy with wage, rent, land tax and food price. The opponent is a script in the game's own small language; vantorra-sim runs it without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The message box for a broken data folder is xmessage; without it the message goes to the terminal.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS x11-utils)
include(CPack)
