# The rest of the Windows build: the two tools, the program's icon and manifest, the tests (run
# under Wine when built on Linux), and the packages (a zip and an installer).

if(ZELVARA_TESTS)
  enable_testing()
  add_subdirectory(tests)
endif()

foreach(tool hiscore solve)
  add_executable(zelvara-${tool} tools/${tool}_tool.cpp)
  target_link_libraries(zelvara-${tool} PRIVATE zelvara_core)
  target_compile_options(zelvara-${tool} PRIVATE ${ZELVARA_HARDENING})
  set_target_properties(zelvara-${tool} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  if(TARGET test_e2e)
    add_dependencies(test_e2e zelvara-${tool})
  endif()
endforeach()

# The program's icon is the desktop entry's, drawn by a native build's zelvara_make_icon (a
# Windows build cannot run its own), joined into one .ico with icoutils' icotool.
set(ZELVARA_ICON_DIR "${CMAKE_SOURCE_DIR}/build/install/icons" CACHE PATH
    "The icons a native build drew (its build/install/icons)")
set(icon ${CMAKE_BINARY_DIR}/install/zelvara.ico)
set(icon_pngs)
foreach(size 16 32 48 64 128 256)
  if(EXISTS ${ZELVARA_ICON_DIR}/${size}x${size}/zelvara.png)
    list(APPEND icon_pngs ${ZELVARA_ICON_DIR}/${size}x${size}/zelvara.png)
  endif()
endforeach()
if(NOT icon_pngs)
  message(FATAL_ERROR "No icons in ${ZELVARA_ICON_DIR}: build the native program first "
                      "(cmake --build build --target zelvara_icons), or set ZELVARA_ICON_DIR")
endif()
find_program(ICOTOOL icotool REQUIRED)
add_custom_command(OUTPUT ${icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/install
  COMMAND ${ICOTOOL} -c -o ${icon} ${icon_pngs}
  DEPENDS ${icon_pngs}
  COMMENT "Joining the icons into zelvara.ico")
configure_file(src/host/windows/zelvara.rc.in ${CMAKE_BINARY_DIR}/install/zelvara.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/install/zelvara.rc PROPERTIES
  OBJECT_DEPENDS "${icon};${CMAKE_SOURCE_DIR}/src/host/windows/zelvara.manifest")
target_sources(zelvara PRIVATE ${CMAKE_BINARY_DIR}/install/zelvara.rc)
