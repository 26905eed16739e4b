# Install rules: the zelvara command, the game and its shipped files, the desktop entry with its
# icon and metainfo, the manual pages and the documentation. `cmake --install build --prefix
# PREFIX` lays out:
#
#   bin/zelvara                     the command (a shell script): the player's game folder, then the game
#   bin/zelvara-hiscore             prints or writes a scrambled hiscore file
#   bin/zelvara-solve               the best finish of a position and a line of jumps to it
#   lib/zelvara/zelvara             the game itself, which works in its current directory
#   share/games/zelvara/            the defaults a player's game folder is made from
#   share/applications/zelvara.desktop, share/icons/hicolor/NxN/apps/zelvara.png,
#   share/metainfo/ZELVARA_APP_ID.metainfo.xml
#   share/man/man6/zelvara.6.gz, zelvara-hiscore.6.gz, zelvara-solve.6.gz
#   share/doc/zelvara/              the documentation and the copyright file
#
# The Debian package adds share/doc/zelvara/changelog.Debian.gz and share/lintian/overrides/zelvara.
#
# The player's game folder is $XDG_DATA_HOME/zelvara (~/.local/share/zelvara), which for every
# prefix, ~/.local included, lies apart from share/games/zelvara/: an upgrade or a removal never
# touches it. A system install (prefix /usr, as the Debian package is) follows Debian's rules for
# games: the commands go to /usr/games, and the fonts are links into the system's Hershey font data.

set(ZELVARA_DATA_DIR share/games/zelvara)
set(ZELVARA_PROGRAM_DIR lib/zelvara)
set(ZELVARA_DOC_DIR share/doc/zelvara)
set(ZELVARA_APP_ID example.c_seed_afe0b065.Zelvara)
set(ZELVARA_ICON_SIZES 32 48 64 128 256)
set(ZELVARA_MANUAL_PAGES zelvara.6 zelvara-hiscore.6 zelvara-solve.6)

# The Debian package's settings, its version among them.
include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)

# Built files the install takes, other than the programs; everything is built before anything
# is installed, so that a partial build cannot leave a partial install.
set(built_files)

# The command finds the installed files relative to itself, so the tree works wherever it lands.
# The package's copy names the package revision in its --version.
set(ZELVARA_VERSION ${PROJECT_VERSION})
configure_file(data/zelvara.in ${CMAKE_BINARY_DIR}/install/zelvara @ONLY)
set(ZELVARA_VERSION ${ZELVARA_PACKAGE_VERSION})
configure_file(data/zelvara.in ${CMAKE_BINARY_DIR}/install/package/zelvara @ONLY)

# The icon: the board in its start position, drawn by the game's own routines.
add_executable(zelvara_make_icon tools/make_icon.cpp)
target_link_libraries(zelvara_make_icon PRIVATE zelvara_core PNG::PNG)
set_target_properties(zelvara_make_icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
foreach(size ${ZELVARA_ICON_SIZES})
  set(icon ${CMAKE_BINARY_DIR}/install/icons/${size}x${size}/zelvara.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/install/icons/${size}x${size}
    COMMAND zelvara_make_icon ${size} ${icon}
    DEPENDS zelvara_make_icon
    COMMENT "Drawing the ${size} x ${size} icon")
  list(APPEND built_files ${icon})
endforeach()

# Manual pages and the changelog are kept compressed, as man and Debian expect of installed ones.
foreach(source ${ZELVARA_MANUAL_PAGES} debian/changelog)
  string(REPLACE "debian/changelog" "changelog.Debian" name ${source})
  set(compressed ${CMAKE_BINARY_DIR}/install/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/data/${source} > ${compressed}
    DEPENDS data/${source}
    COMMENT "Compressing ${source}")
  list(APPEND built_files ${compressed})
endforeach()

# The copyright file in Debian's machine-readable form, with the licence texts of LICENSE and of
# the fonts' acknowledgement.
function(zelvara_licence_text variable file pattern)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} text)
  string(REGEX MATCH "${pattern}" text "${text}")
  string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text " ${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
zelvara_licence_text(ZELVARA_LICENCE LICENSE "Permission is hereby granted.*IN THE[ \n]SOFTWARE\\.")
zelvara_licence_text(ZELVARA_FONT_LICENCE docs/hershey-fonts.txt "This distribution of the Hershey Fonts.*ASCII numbers\\.")
configure_file(data/debian/copyright.in ${CMAKE_BINARY_DIR}/install/copyright @ONLY)

add_custom_target(zelvara_install_files ALL DEPENDS ${built_files})

# The tools that the command brings along: zelvara-hiscore prints a player's scrambled hiscore
# file, zelvara-solve the best finish of a position.
set(ZELVARA_TOOLS $<TARGET_FILE:zelvara-hiscore> $<TARGET_FILE:zelvara-solve>)

install(CODE "set(zelvara_built_files \"$<TARGET_FILE:zelvara>;${ZELVARA_TOOLS};${built_files}\")")
install(CODE [[
  foreach(file ${zelvara_built_files})
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${file} is not built, so nothing was installed: build everything first "
                          "(cmake --build build, or scripts/play or scripts/test), then install.")
    endif()
  endforeach()
]])

install(TARGETS zelvara RUNTIME DESTINATION ${ZELVARA_PROGRAM_DIR})

# The command, and the tools beside it.
install(CODE "set(zelvara_commands \"${CMAKE_BINARY_DIR}/install\")
              set(zelvara_tools \"${ZELVARA_TOOLS}\")
              set(zelvara_strip \"${CMAKE_STRIP}\")")
install(CODE [[
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(zelvara_command_dir "${CMAKE_INSTALL_PREFIX}/games")
  else()
    set(zelvara_command_dir "${CMAKE_INSTALL_PREFIX}/bin")
  endif()
  if(DEFINED ZELVARA_PACKAGE_REVISION)
    set(zelvara_commands "${zelvara_commands}/package")
  endif()
  file(INSTALL DESTINATION "${zelvara_command_dir}" TYPE PROGRAM
       FILES "${zelvara_commands}/zelvara" ${zelvara_tools})
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(tool ${zelvara_tools})
      get_filename_component(tool "${tool}" NAME)
      execute_process(COMMAND "${zelvara_strip}" "$ENV{DESTDIR}${zelvara_command_dir}/${tool}"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
]])

install(FILES data/zelvara.ini DESTINATION ${ZELVARA_DATA_DIR})
install(FILES ${ZELVARA_LANGUAGE_FILES} DESTINATION ${ZELVARA_DATA_DIR}/lng)
install(FILES data/drv/svga256.drv DESTINATION ${ZELVARA_DATA_DIR}/drv)

# The two stroked fonts. Installed beside the system's own Hershey font data (the Debian package,
# prefix /usr) they are links to those files, so that the data is not kept twice; anywhere else
# they are copies.
install(CODE "set(zelvara_font_dir \"${HERSHEY_FONT_DIR}\")
              set(zelvara_drv_dir \"${ZELVARA_DATA_DIR}/drv\")")
install(CODE [[
  set(zelvara_drv "${CMAKE_INSTALL_PREFIX}/${zelvara_drv_dir}")
  foreach(font rowmant.jhf rowmans.jhf)
    if(zelvara_font_dir STREQUAL "${CMAKE_INSTALL_PREFIX}/share/hershey-fonts")
      file(RELATIVE_PATH target "${zelvara_drv}" "${zelvara_font_dir}/${font}")
      message(STATUS "Installing: $ENV{DESTDIR}${zelvara_drv}/${font} -> ${target}")
      file(MAKE_DIRECTORY "$ENV{DESTDIR}${zelvara_drv}")
      file(CREATE_LINK "${target}" "$ENV{DESTDIR}${zelvara_drv}/${font}" SYMBOLIC)
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${zelvara_drv}/${font}")
    else()
      file(INSTALL DESTINATION "${zelvara_drv}" TYPE FILE FILES "${zelvara_font_dir}/${font}")
    endif()
  endforeach()
]])

foreach(size ${ZELVARA_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/install/icons/${size}x${size}/zelvara.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
foreach(page ${ZELVARA_MANUAL_PAGES})
  install(FILES ${CMAKE_BINARY_DIR}/install/${page}.gz DESTINATION share/man/man6)
endforeach()
install(FILES data/zelvara.desktop DESTINATION share/applications)
install(FILES data/zelvara.metainfo.xml DESTINATION share/metainfo RENAME ${ZELVARA_APP_ID}.metainfo.xml)
install(FILES README.md docs/install.md docs/behaviour.md docs/hershey-fonts.txt
              ${CMAKE_BINARY_DIR}/install/copyright
        DESTINATION ${ZELVARA_DOC_DIR})

# What only the Debian package holds: its changelog and the overrides of its checks.
install(CODE "set(zelvara_changelog \"${CMAKE_BINARY_DIR}/install/changelog.Debian.gz\")
              set(zelvara_overrides \"${CMAKE_SOURCE_DIR}/data/debian/lintian-overrides\")
              set(zelvara_doc_dir \"${ZELVARA_DOC_DIR}\")")
install(CODE [[
  if(DEFINED ZELVARA_PACKAGE_REVISION)
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${zelvara_doc_dir}" TYPE FILE FILES "${zelvara_changelog}")
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/lintian/overrides" TYPE FILE
         FILES "${zelvara_overrides}" RENAME zelvara)
  endif()
]])

# The install tests run `cmake --install` on this build tree and `cpack` on its package settings.
if(TARGET test_install)
  target_compile_definitions(test_install PRIVATE
    ZELVARA_BINARY_DIR="${CMAKE_BINARY_DIR}"
    ZELVARA_CMAKE="${CMAKE_COMMAND}"
    ZELVARA_CPACK="${CMAKE_CPACK_COMMAND}"
    ZELVARA_VERSION="${PROJECT_VERSION}"
    ZELVARA_PACKAGE_VERSION="${ZELVARA_PACKAGE_VERSION}"
    ZELVARA_APP_ID="${ZELVARA_APP_ID}")
  add_dependencies(test_install zelvara zelvara-hiscore zelvara-solve zelvara_install_files)
endif()
