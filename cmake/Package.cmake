# The Debian package: `cpack -G DEB` in the build folder packs what the install rules lay out under
# /usr, with the dependencies the game needs at run time.

set(ZELVARA_MAINTAINER "Zelvara maintainers <maintainers@users.noreply.c-seed-afe0b065.example>"
    CACHE STRING "Maintainer field of the Debian package")

# The package's version is the project's with the revision of the newest entry of
# data/debian/changelog, "zelvara (VERSION-REVISION) ...": a new package is a new entry there. The
# package's own install (cpack) is told the revision, so that its command's --version names it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS data/debian/changelog)
file(STRINGS data/debian/changelog newest_change LIMIT_COUNT 1)
if(NOT newest_change MATCHES "^zelvara \\([^ ]+-([^ -]+)\\) ")
  message(FATAL_ERROR "data/debian/changelog must start with an entry \"zelvara (VERSION-REVISION) ...\"")
endif()
set(ZELVARA_PACKAGE_REVISION ${CMAKE_MATCH_1})
set(ZELVARA_PACKAGE_VERSION ${PROJECT_VERSION}-${ZELVARA_PACKAGE_REVISION})
set(CPACK_CUSTOM_INSTALL_VARIABLES "ZELVARA_PACKAGE_REVISION=${ZELVARA_PACKAGE_REVISION}")

# Every time in the package (of its files, folders and archives) is the newest entry's date, so that
# one commit packs the same bytes whenever and wherever it is packed. A SOURCE_DATE_EPOCH of the
# packer's own comes first.
file(STRINGS data/debian/changelog newest_date REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" newest_date "${newest_date}")
execute_process(COMMAND date -u -d "${newest_date}" +%s OUTPUT_VARIABLE ZELVARA_PACKAGE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed OR NOT ZELVARA_PACKAGE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "data/debian/changelog: the newest entry's date \"${newest_date}\" is not one")
endif()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/install/package-times.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${ZELVARA_PACKAGE_EPOCH})
endif()
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvara)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "peg solitaire on a hexagonal board of 37 holes")
set(CPACK_PACKAGE_DESCRIPTION [[
Zelvara is a peg solitaire played with the keyboard, or with a mouse or a
finger. At the start every hole of the hexagonal board but the centre one
holds a peg; a move jumps a peg over its neighbour into the empty hole
beyond and removes the jumped peg. The fewer pegs are left, and the faster,
the better: the ten best results stand in a hiscore table.

It is a game in the DOS style, with a 640 x 480 screen in 256 colours,
stroked fonts, languages with help texts and a key assignment.]])

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZELVARA_PACKAGE_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZELVARA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The stroked fonts are links into hershey-fonts-data. The libraries come from dpkg-shlibdeps, which
# also gives their minimum versions (CPack finds the programs for it with `file`); without them, the
# packages of Debian 12 and Ubuntu 22.04 on.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(FILE_EXECUTABLE file)
if(DPKG_SHLIBDEPS AND FILE_EXECUTABLE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "hershey-fonts-data")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libx11-6, libpng16-16, hershey-fonts-data")
endif()

include(CPack)
