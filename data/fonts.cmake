# The game's two comic fonts, drawn from Debian's Comic Neue by our own tool and stored with `dat`.
# comic_small.dat: object 0 the small font (12 px em, 14 px lines).
# comic_font.dat: object 0 the large font (18 px em, 22 px lines), object 1 the palette.
# SPDX-License-Identifier: GPL-2.0-or-later
set(VANTORRA_COMIC_NEUE_DIR /usr/share/fonts/opentype/comic-neue
    CACHE PATH "Folder holding the Comic Neue OpenType files (Debian package fonts-comic-neue)")
set(VANTORRA_COMIC_NEUE ${VANTORRA_COMIC_NEUE_DIR}/ComicNeue-Regular.otf)
if(NOT EXISTS ${VANTORRA_COMIC_NEUE})
  message(FATAL_ERROR "${VANTORRA_COMIC_NEUE} is missing: install the package fonts-comic-neue")
endif()
find_program(VANTORRA_DAT dat REQUIRED)
if(NOT TARGET vantorra-fontgen)
  message(FATAL_ERROR "the font tool vantorra-fontgen is not part of the build (tools/fontgen)")
endif()

# The grids and datafiles are made in a folder of their own and copied into the data folder only
# when complete, so a failed step never leaves half a font behind.
set(FONT_WORK_DIR ${CMAKE_BINARY_DIR}/fonts)
file(MAKE_DIRECTORY ${FONT_WORK_DIR})

add_custom_command(OUTPUT ${VANTORRA_DATA_DIR}/comic_small.dat
  COMMAND vantorra-fontgen ${VANTORRA_COMIC_NEUE} 12 comic_small.bmp
  COMMAND ${CMAKE_COMMAND} -E rm -f comic_small.dat
  COMMAND ${VANTORRA_DAT} -n0 -s1 -a -t FONT comic_small.dat comic_small.bmp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTORRA_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy comic_small.dat ${VANTORRA_DATA_DIR}/comic_small.dat
  DEPENDS vantorra-fontgen ${VANTORRA_COMIC_NEUE} ${CMAKE_CURRENT_LIST_FILE}
  WORKING_DIRECTORY ${FONT_WORK_DIR}
  COMMENT "Making the small comic font"
  VERBATIM)

add_custom_command(OUTPUT ${VANTORRA_DATA_DIR}/comic_font.dat
  COMMAND vantorra-fontgen ${VANTORRA_COMIC_NEUE} 18 comic_font.bmp comic_palette.bmp
  COMMAND ${CMAKE_COMMAND} -E rm -f comic_font.dat
  COMMAND ${VANTORRA_DAT} -n0 -s1 -a -t FONT comic_font.dat comic_font.bmp
  COMMAND ${VANTORRA_DAT} -n0 -s1 -a -t PAL comic_font.dat comic_palette.bmp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTORRA_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy comic_font.dat ${VANTORRA_DATA_DIR}/comic_font.dat
  DEPENDS vantorra-fontgen ${VANTORRA_COMIC_NEUE} ${CMAKE_CURRENT_LIST_FILE}
  WORKING_DIRECTORY ${FONT_WORK_DIR}
  COMMENT "Making the large comic font"
  VERBATIM)

list(APPEND VANTORRA_DATA_OUTPUTS ${VANTORRA_DATA_DIR}/comic_small.dat ${VANTORRA_DATA_DIR}/comic_font.dat)
