# Install rules and the Debian package: the programs, desktop entry, software-centre entry, icons,
# manual pages, README, changelog and licence.
# SPDX-License-Identifier: GPL-2.0-or-later

# Debian keeps games in /usr/games (and /usr/local/games), both on its users' PATH; under any other
# prefix the programs go to bin/, where PATHs usually look. -DVANTORRA_INSTALL_BINDIR=... overrides.
if(NOT DEFINED VANTORRA_INSTALL_BINDIR)
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" OR CMAKE_INSTALL_PREFIX STREQUAL "/usr/local")
    set(VANTORRA_INSTALL_BINDIR games)
  else()
    set(VANTORRA_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  endif()
endif()

# The game finds its installed data from where the program lies, so any prefix or DESTDIR works;
# the prefix chosen at configure time is only the fallback.
file(RELATIVE_PATH VANTORRA_SHARE_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${VANTORRA_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${VANTORRA_INSTALL_SHARE})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/frame/game_folder.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  VANTORRA_VERSION="${PROJECT_VERSION}"
  VANTORRA_SHARE_FROM_BIN="${VANTORRA_SHARE_FROM_BIN}"
  VANTORRA_SHARE_INSTALLED="${CMAKE_INSTALL_PREFIX}/${VANTORRA_INSTALL_SHARE}")

install(TARGETS vantorra vantorra-sim RUNTIME DESTINATION ${VANTORRA_INSTALL_BINDIR})
# A stripped install (cpack, cmake --install --strip) also drops the compiler's notes, as Debian's
# own packaging does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program vantorra vantorra-sim)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VANTORRA_INSTALL_BINDIR}/\${program}\")
    endforeach()
  endif()")

# Icons drawn by our picture generator, each size drawn for itself.
set(ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(ICON_SIZES 16 24 32 48 64 128 256)
set(ICON_FILES "")
foreach(size ${ICON_SIZES})
  list(APPEND ICON_FILES ${ICON_DIR}/vantorra-${size}.png)
endforeach()
add_custom_command(OUTPUT ${ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ICON_DIR}
  COMMAND vantorra-artgen --icons ${ICON_DIR}
  DEPENDS vantorra-artgen
  COMMENT "Drawing the desktop icons")
# The changelog's newest entry is the release being built: its version must be the project's, and
# its date is the manual pages' date, so a build never stamps the day it happened to run.
file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG VANTORRA_CHANGELOG_TOP LIMIT_COUNT 1)
file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG VANTORRA_CHANGELOG_SIGNED REGEX "^ -- ")
list(GET VANTORRA_CHANGELOG_SIGNED 0 VANTORRA_CHANGELOG_SIGNED)
if(NOT VANTORRA_CHANGELOG_TOP MATCHES "^vantorra \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "CHANGELOG: the newest entry is not for version ${PROJECT_VERSION}: ${VANTORRA_CHANGELOG_TOP}")
endif()
if(NOT VANTORRA_CHANGELOG_SIGNED MATCHES ", ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "CHANGELOG: no date in the newest entry's last line: ${VANTORRA_CHANGELOG_SIGNED}")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
if(month LESS 10)
  set(month 0${month})
endif()
set(VANTORRA_RELEASE_DATE ${year}-${month}-${day})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG)

# Manual pages with the version and date filled in, and the changelog, compressed as Debian keeps them.
set(MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(MAN_PAGES vantorra.6 vantorra-sim.1)
set(MAN_FILES "")
foreach(page ${MAN_PAGES})
  configure_file(${CMAKE_SOURCE_DIR}/docs/${page}.in ${MAN_DIR}/${page} @ONLY)
  add_custom_command(OUTPUT ${MAN_DIR}/${page}.gz
    COMMAND gzip -9 -n -c ${MAN_DIR}/${page} > ${MAN_DIR}/${page}.gz
    DEPENDS ${MAN_DIR}/${page})
  list(APPEND MAN_FILES ${MAN_DIR}/${page}.gz)
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/CHANGELOG > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG)
add_custom_target(installextras ALL DEPENDS ${ICON_FILES} ${MAN_FILES} ${CMAKE_BINARY_DIR}/changelog.gz)

foreach(size ${ICON_SIZES})
  install(FILES ${ICON_DIR}/vantorra-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME vantorra.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/vantorra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Software centres find the game by this file, named after its id.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/vantorra.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  RENAME org.example.vantorra.metainfo.xml)
install(FILES ${MAN_DIR}/vantorra.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${MAN_DIR}/vantorra-sim.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_BINARY_DIR}/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Why lintian's remaining findings do not apply, where lintian looks for it in the package.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME vantorra)
install(FILES ${CMAKE_SOURCE_DIR}/docs/screenshot.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# cpack -G DEB: a package for Debian 12, dependencies found from the programs' libraries. It is
# native (version without a Debian revision): we make it ourselves, from our own changelog.
set(CPACK_PACKAGE_NAME vantorra)
set(CPACK_PACKAGE_VENDOR "Vantorra")
set(CPACK_PACKAGE_CONTACT "Vantorra developers <vantorra@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "isometric economic strategy game on an island")
set(CPACK_PACKAGE_DESCRIPTION [[
You and a computer opponent build lumberjack's huts, ore mines, farms, gold
mines, market houses, houses and roads on one island, and steer the economy
with wage, rent, land tax and food price.

The game is heard: every action answers with a sound, the island with wind,
birds and work in view, and a calm music loop plays; all made by the game's
own generator. Without a sound device it plays silently.

The opponent is a script in the game's own small language; vantorra-sim
runs it without a window.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The message box for a broken data folder is xmessage; without it the message goes to the terminal.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS x11-utils)
include(CPack)
