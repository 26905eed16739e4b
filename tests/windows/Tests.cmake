# The tests of the Windows build, cross-built here and run under Wine (scripts/test windows): the
# same sources as the POSIX host's, those of them that need nothing of POSIX.

# GoogleTest from Debian's `googletest` source package, built with the cross compiler, as no
# Windows build of it is packaged.
set(ZELVARA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${ZELVARA_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Each test program runs under Wine, in the build's own prefix (made by scripts/test windows), with
# Wine's own messages off; the paths compiled into the tests are on Wine's drive Z:, the root of
# this machine's files.
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all wine)
set(ZELVARA_TEST_PATH_PREFIX Z:)

# The test files of a suite without those that include a POSIX, iconv or libpng header or the support of
# the program as a child (support/process.h): they test what only the POSIX host has (its
# signals, modes, links, pipes, /proc), or run the program as a child of a POSIX process.
function(ZelvaraWindowsTests sources_variable)
  set(kept)
  foreach(source IN LISTS ${sources_variable})
    file(STRINGS ${source} posix REGEX
         "^#include (<(unistd|fcntl|signal|poll|dirent|iconv|png|SDL|X11/[a-zA-Z]*|sys/[a-z]*)\\.h>|\"support/process\\.h\")")
    if(posix)
      file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${source})
      message(STATUS "Windows tests: ${name} is the POSIX host's alone")
    else()
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${sources_variable} ${kept} PARENT_SCOPE)
endfunction()

# The Windows program and the native one play the same keys and leave the same files; the
# window, on a display of its own (Xvfb, openbox), takes xdotool's keys and clicks and shows the
# headless screen.
add_test(NAME windows.SameFilesAsTheNativeProgram
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/same_as_native.sh ${ZELVARA_NATIVE_BUILD}/game
                 ${GAME_DIR} ${CMAKE_BINARY_DIR}/wine)
add_test(NAME windows.WindowTakesKeysAndClicksAndShowsTheScreen
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_test.sh ${GAME_DIR} ${CMAKE_BINARY_DIR}/wine-window)
