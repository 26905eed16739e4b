# Install rules: the zelvara command, the game and its shipped files, the desktop entry with its
# icon and metainfo, the manual pages and the documentation. `cmake --install build --prefix
# PREFIX` lays out:
#
#   bin/zelvara                     the command (a shell script): the player's game folder, then the game
#   bin/zelvara-hiscore             prints or writes a scrambled hiscore file
#   bin/zelvara-solve               the best finish of a position and a line of jumps to it
#   lib/zelvara/zelvara             the game itself, which works in its current directory
#   lib/zelvara/installed-files     what this install put there and the folders it made (below)
#   lib/zelvara/remove              removes them again
#   share/games/zelvara/            the defaults a player's game folder is made from
#   share/applications/ZELVARA_APP_ID.desktop, share/icons/hicolor/NxN/apps/zelvara.png,
#   share/metainfo/ZELVARA_APP_ID.metainfo.xml
#   share/man/man6/zelvara.6.gz, zelvara-hiscore.6.gz, zelvara-solve.6.gz
#   share/doc/zelvara/              the documentation and the copyright file
#
# The Debian package holds no record and no removal, which are dpkg's work there, and adds
# share/doc/zelvara/changelog.Debian.gz and share/lintian/overrides/zelvara.
#
# The player's game folder is $XDG_DATA_HOME/zelvara (~/.local/share/zelvara), which for every
# prefix, ~/.local included, lies apart from share/games/zelvara/: an upgrade or a removal never
# touches it. A system install (prefix /usr, as the Debian package is) follows Debian's rules for
# games: the commands go to /usr/games, and the fonts are links into the system's Hershey font data.

set(ZELVARA_DATA_DIR share/games/zelvara)
set(ZELVARA_PROGRAM_DIR lib/zelvara)
set(ZELVARA_DOC_DIR share/doc/zelvara)
# The AppStream ID, which names the desktop entry and the metainfo file too; software centres know
# the game by it, so it stays as it is.
set(ZELVARA_APP_ID io.github.zelvara.zelvara)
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

# The icons, drawn by tools/ (zelvara_icons).
foreach(size ${ZELVARA_ICON_SIZES})
  list(APPEND built_files ${CMAKE_BINARY_DIR}/install/icons/${size}x${size}/zelvara.png)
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
add_dependencies(zelvara_install_files zelvara_icons)

# The tools that the command brings along: zelvara-hiscore prints a player's scrambled hiscore
# file, zelvara-solve the best finish of a position.
set(ZELVARA_TOOLS $<TARGET_FILE:zelvara-hiscore> $<TARGET_FILE:zelvara-solve>)

# The folders the install puts files in, below the prefix (the commands' folder comes at install).
set(ZELVARA_FOLDERS ${ZELVARA_PROGRAM_DIR} ${ZELVARA_DATA_DIR}/lng ${ZELVARA_DATA_DIR}/drv
    share/applications share/metainfo share/man/man6 ${ZELVARA_DOC_DIR})
foreach(size ${ZELVARA_ICON_SIZES})
  list(APPEND ZELVARA_FOLDERS share/icons/hicolor/${size}x${size}/apps)
endforeach()

install(CODE "set(zelvara_built_files \"$<TARGET_FILE:zelvara>;${ZELVARA_TOOLS};${built_files}\")
              set(zelvara_folders \"${ZELVARA_FOLDERS}\")
              set(zelvara_program_dir \"${ZELVARA_PROGRAM_DIR}\")")
install(CODE [[
  foreach(file ${zelvara_built_files})
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${file} is not built, so nothing was installed: build everything first "
                          "(cmake --build build, or scripts/play or scripts/test), then install.")
    endif()
  endforeach()
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(zelvara_command_dir games)
  else()
    set(zelvara_command_dir bin)
  endif()
  # An install of its own keeps a record of its files and of the folders it made, for the next
  # upgrade and for the removal. The package leaves that to dpkg; a staged install (DESTDIR) cannot
  # know which folders its final place already has.
  set(zelvara_recording OFF)
  if(NOT DEFINED ZELVARA_PACKAGE_REVISION AND "$ENV{DESTDIR}" STREQUAL "")
    set(zelvara_recording ON)
    set(zelvara_made_folders)
    foreach(folder ${zelvara_command_dir} ${zelvara_folders})
      while(NOT folder STREQUAL "" AND NOT IS_DIRECTORY "${CMAKE_INSTALL_PREFIX}/${folder}")
        list(APPEND zelvara_made_folders "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
      endwhile()
    endforeach()
  endif()
]])

install(TARGETS zelvara RUNTIME DESTINATION ${ZELVARA_PROGRAM_DIR})

# The command, and the tools beside it. Stripped (cpack strips), the programs also lose the
# compiler's notes, which only take room.
install(CODE "set(zelvara_commands \"${CMAKE_BINARY_DIR}/install\")
              set(zelvara_tools \"${ZELVARA_TOOLS}\")
              set(zelvara_strip \"${CMAKE_STRIP}\")")
install(CODE [[
  if(DEFINED ZELVARA_PACKAGE_REVISION)
    set(zelvara_commands "${zelvara_commands}/package")
  endif()
  set(zelvara_commands_to "${CMAKE_INSTALL_PREFIX}/${zelvara_command_dir}")
  file(INSTALL DESTINATION "${zelvara_commands_to}" TYPE PROGRAM
       FILES "${zelvara_commands}/zelvara" ${zelvara_tools})
  if(CMAKE_INSTALL_DO_STRIP)
    set(programs "${CMAKE_INSTALL_PREFIX}/${zelvara_program_dir}/zelvara")
    foreach(tool ${zelvara_tools})
      get_filename_component(tool "${tool}" NAME)
      list(APPEND programs "${zelvara_commands_to}/${tool}")
    endforeach()
    foreach(program ${programs})
      execute_process(COMMAND "${zelvara_strip}" --remove-section=.comment --remove-section=.note
                              "$ENV{DESTDIR}${program}"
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
install(FILES data/${ZELVARA_APP_ID}.desktop DESTINATION share/applications)
install(FILES data/${ZELVARA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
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

# The record of an install of its own, and the removal that reads it. What the previous install's
# record lists and this install did not put there goes now (a language a new version dropped), and
# so do the folders it made that this leaves empty; nothing else is touched. The record lists the
# files and then the folders, each with a "/" at its end, every path below the prefix.
install(CODE "set(zelvara_remove \"${CMAKE_SOURCE_DIR}/data/remove.sh\")")
install(CODE [[
  if(zelvara_recording)
    set(root "${CMAKE_INSTALL_PREFIX}")
    set(record "${zelvara_program_dir}/installed-files")
    file(INSTALL DESTINATION "${root}/${zelvara_program_dir}" TYPE PROGRAM FILES "${zelvara_remove}"
         RENAME remove)
    set(files "${record}")
    foreach(file ${CMAKE_INSTALL_MANIFEST_FILES})
      file(RELATIVE_PATH file "${root}" "${file}")
      list(APPEND files "${file}")
    endforeach()
    list(REMOVE_DUPLICATES files)
    set(previous_folders)
    if(EXISTS "${root}/${record}")
      file(STRINGS "${root}/${record}" previous)
      foreach(entry ${previous})
        if(entry STREQUAL "" OR entry MATCHES "^/|(^|/)\\.\\.(/|$)")
          continue()  # nothing outside the prefix
        elseif(entry MATCHES "^(.*)/$")
          list(APPEND previous_folders "${CMAKE_MATCH_1}")
        else()
          list(FIND files "${entry}" kept)  # the install script knows no IN_LIST
          if(kept EQUAL -1 AND (EXISTS "${root}/${entry}" OR IS_SYMLINK "${root}/${entry}"))
            message(STATUS "Removing: ${root}/${entry}")
            file(REMOVE "${root}/${entry}")
          endif()
        endif()
      endforeach()
    endif()
    # The deepest first, so that a folder's folders have gone when it is looked at.
    list(SORT previous_folders ORDER DESCENDING)
    foreach(folder ${previous_folders})
      file(GLOB left LIST_DIRECTORIES true "${root}/${folder}/*" "${root}/${folder}/.*")
      if(NOT IS_DIRECTORY "${root}/${folder}")
        continue()
      elseif(left)
        list(APPEND zelvara_made_folders "${folder}")
      else()
        message(STATUS "Removing: ${root}/${folder}/")
        file(REMOVE_RECURSE "${root}/${folder}")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES zelvara_made_folders)
    list(SORT zelvara_made_folders)
    set(text "")
    foreach(entry ${files})
      string(APPEND text "${entry}\n")
    endforeach()
    foreach(folder ${zelvara_made_folders})
      string(APPEND text "${folder}/\n")
    endforeach()
    message(STATUS "Installing: ${root}/${record}")
    file(WRITE "${root}/${record}" "${text}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${root}/${record}")
  endif()
]])

# The install tests run `cmake --install` on this build tree and `cpack` on its package settings.
# Some checks hold only for a build the way a package is made: optimised, without sanitizers.
if(TARGET test_install)
  if(ZELVARA_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(package_build false)
  else()
    set(package_build true)
  endif()
  target_compile_definitions(test_install PRIVATE
    ZELVARA_BINARY_DIR="${CMAKE_BINARY_DIR}"
    ZELVARA_CMAKE="${CMAKE_COMMAND}"
    ZELVARA_CPACK="${CMAKE_CPACK_COMMAND}"
    ZELVARA_VERSION="${PROJECT_VERSION}"
    ZELVARA_PACKAGE_VERSION="${ZELVARA_PACKAGE_VERSION}"
    ZELVARA_APP_ID="${ZELVARA_APP_ID}"
    ZELVARA_PACKAGE_BUILD=${package_build})
  add_dependencies(test_install zelvara zelvara-hiscore zelvara-solve zelvara_install_files)
endif()
