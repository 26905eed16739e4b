# Install rules: the zelvara command, the game and its shipped files, the desktop entry with its
# icon, the manual page and the documentation. `cmake --install build --prefix PREFIX` lays out:
#
#   bin/zelvara                     the command (a shell script): the player's game folder, then the game
#   bin/zelvara-hiscore             prints or writes a scrambled hiscore file
#   lib/zelvara/zelvara             the game itself, which works in its current directory
#   share/zelvara/                  the defaults a player's game folder is made from
#   share/applications/zelvara.desktop, share/icons/hicolor/NxN/apps/zelvara.png
#   share/man/man6/zelvara.6.gz, share/doc/zelvara/
#
# A system install (prefix /usr, as the Debian package is) follows Debian's rules for games: the
# command goes to /usr/games, and the fonts are links into the system's Hershey font data.

set(ZELVARA_DATA_DIR share/zelvara)
set(ZELVARA_PROGRAM_DIR lib/zelvara)
set(ZELVARA_ICON_SIZES 32 48 64 128 256)

install(TARGETS zelvara RUNTIME DESTINATION ${ZELVARA_PROGRAM_DIR})

# The command finds the installed files relative to itself, so the tree works wherever it lands.
configure_file(data/zelvara.in ${CMAKE_BINARY_DIR}/install/zelvara @ONLY)
# zelvara-hiscore, which prints a player's scrambled hiscore file, goes beside the command.
install(CODE "set(zelvara_command \"${CMAKE_BINARY_DIR}/install/zelvara\")
              set(zelvara_hiscore_tool \"$<TARGET_FILE:zelvara-hiscore>\")")
install(CODE [[
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(zelvara_command_dir games)
  else()
    set(zelvara_command_dir bin)
  endif()
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${zelvara_command_dir}" TYPE PROGRAM
       FILES "${zelvara_command}" "${zelvara_hiscore_tool}")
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
      message(STATUS "Installing: $ENV{DESTDIR}${zelvara_drv}/${font} -> ../../hershey-fonts/${font}")
      file(MAKE_DIRECTORY "$ENV{DESTDIR}${zelvara_drv}")
      file(CREATE_LINK "../../hershey-fonts/${font}" "$ENV{DESTDIR}${zelvara_drv}/${font}" SYMBOLIC)
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${zelvara_drv}/${font}")
    else()
      file(INSTALL DESTINATION "${zelvara_drv}" TYPE FILE FILES "${zelvara_font_dir}/${font}")
    endif()
  endforeach()
]])

# The icon: the board in its start position, drawn by the game's own routines.
add_executable(zelvara_make_icon tools/make_icon.cpp)
target_link_libraries(zelvara_make_icon PRIVATE zelvara_core PNG::PNG)
set_target_properties(zelvara_make_icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(icon_files)
foreach(size ${ZELVARA_ICON_SIZES})
  set(icon ${CMAKE_BINARY_DIR}/install/icons/${size}x${size}/zelvara.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/install/icons/${size}x${size}
    COMMAND zelvara_make_icon ${size} ${icon}
    DEPENDS zelvara_make_icon
    COMMENT "Drawing the ${size} x ${size} icon")
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages are kept compressed, as man expects of an installed page.
set(manual_page ${CMAKE_BINARY_DIR}/install/zelvara.6.gz)
add_custom_command(OUTPUT ${manual_page}
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/data/zelvara.6 > ${manual_page}
  DEPENDS data/zelvara.6
  COMMENT "Compressing the manual page")
add_custom_target(zelvara_install_files ALL DEPENDS ${icon_files} ${manual_page})
install(FILES ${manual_page} DESTINATION share/man/man6)

install(FILES data/zelvara.desktop DESTINATION share/applications)
install(FILES README.md docs/install.md docs/behaviour.md docs/hershey-fonts.txt
        DESTINATION share/doc/zelvara)

# The install tests run `cmake --install` on this build tree and `cpack` on its package settings.
if(TARGET test_install)
  target_compile_definitions(test_install PRIVATE
    ZELVARA_BINARY_DIR="${CMAKE_BINARY_DIR}"
    ZELVARA_CMAKE="${CMAKE_COMMAND}"
    ZELVARA_CPACK="${CMAKE_CPACK_COMMAND}"
    ZELVARA_VERSION="${PROJECT_VERSION}")
  add_dependencies(test_install zelvara zelvara_install_files)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
