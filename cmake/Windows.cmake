# The rest of the Windows build: the two tools, the program's icon and manifest, the tests (run
# under Wine when built on Linux), and the packages (a zip and an installer).


# The program's icon is the desktop entry's, drawn by a native build's zelvara_make_icon (a
# Windows build cannot run its own), joined into one .ico with icoutils' icotool. The tests
# compare the program with that build's too.
set(ZELVARA_NATIVE_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH
    "A native build of the same sources (scripts/test windows makes it first)")
set(ZELVARA_ICON_DIR ${ZELVARA_NATIVE_BUILD}/install/icons)
set(icon ${CMAKE_BINARY_DIR}/install/zelvara.ico)
set(icon_pngs)
foreach(size 16 32 48 64 128 256)
  if(EXISTS ${ZELVARA_ICON_DIR}/${size}x${size}/zelvara.png)
    list(APPEND icon_pngs ${ZELVARA_ICON_DIR}/${size}x${size}/zelvara.png)
  endif()
endforeach()
if(NOT icon_pngs)
  message(FATAL_ERROR "No icons in ${ZELVARA_ICON_DIR}: build the native program first "
                      "(cmake --build build --target zelvara zelvara_icons), or set "
                      "ZELVARA_NATIVE_BUILD")
endif()
find_program(ICOTOOL icotool REQUIRED)
add_custom_command(OUTPUT ${icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/install
  COMMAND ${ICOTOOL} -c -o ${icon} ${icon_pngs}
  DEPENDS ${icon_pngs}
  COMMENT "Joining the icons into zelvara.ico")
if(ZELVARA_TESTS)
  enable_testing()
  add_subdirectory(tests)
endif()

configure_file(src/host/windows/zelvara.rc.in ${CMAKE_BINARY_DIR}/install/zelvara.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/install/zelvara.rc PROPERTIES
  OBJECT_DEPENDS "${icon};${CMAKE_SOURCE_DIR}/src/host/windows/zelvara.manifest")
target_sources(zelvara PRIVATE ${CMAKE_BINARY_DIR}/install/zelvara.rc)

add_subdirectory(tools)

# The installed tree, the same in the zip and below the installer's folder: the program and the
# tools, the shipped files in defaults\ (from which the program sets up the player's folder
# %APPDATA%\Zelvara), and the documents.
install(TARGETS zelvara zelvara-hiscore zelvara-solve RUNTIME DESTINATION .)
install(FILES data/zelvara.ini DESTINATION defaults)
install(DIRECTORY data/lng/ DESTINATION defaults/lng)
install(FILES data/drv/svga256.drv ${HERSHEY_FONT_DIR}/rowmant.jhf ${HERSHEY_FONT_DIR}/rowmans.jhf
        DESTINATION defaults/drv)
install(FILES README.md LICENSE docs/behaviour.md DESTINATION .)

# The packages: `cpack -G ZIP` and `cpack -G NSIS` (Debian's nsis) in the build folder. The
# installer puts the game in Program Files\Zelvara with a Start-menu entry and an uninstaller,
# which removes the installed files and leaves the player's folder.
set(CPACK_PACKAGE_NAME Zelvara)
set(CPACK_PACKAGE_VENDOR Zelvara)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Peg solitaire on a hexagonal board of 37 holes")
set(CPACK_PACKAGE_FILE_NAME zelvara-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zelvara)
set(CPACK_PACKAGE_EXECUTABLES zelvara Zelvara)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_MUI_ICON ${icon})
set(CPACK_NSIS_MUI_UNIICON ${icon})
set(CPACK_NSIS_INSTALLED_ICON_NAME zelvara.exe)
# A 64-bit installer for a 64-bit program, into the 64-bit Program Files.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME Zelvara)
set(CPACK_NSIS_PACKAGE_NAME Zelvara)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN zelvara.exe)
include(CPack)
