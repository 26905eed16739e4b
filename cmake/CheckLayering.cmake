# The `layering` test: only src/platform/ may include the headers of SDL2, libpng and the host's
# POSIX calls, so that everything above it stays plain C++ on the platform's own interfaces.
#   cmake -DSOURCE_DIR=<the repository> -P cmake/CheckLayering.cmake
# Lists every offending include as file:line and fails when there is one.
set(host_headers "SDL[^>\"]*|png\\.h|pngconf\\.h|unistd\\.h|fcntl\\.h|sys/[^>\"]*|dirent\\.h")

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
list(SORT sources)
set(faults "")
foreach(source IN LISTS sources)
  if(source MATCHES "^src/platform/")
    continue()
  endif()
  # One list item a line: the characters that CMake lists treat specially are blanked first.
  file(READ ${SOURCE_DIR}/${source} text)
  string(REGEX REPLACE "[][;\\]" " " text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"](${host_headers})[>\"]")
      string(APPEND faults "  ${source}:${number}: ${CMAKE_MATCH_1} belongs in src/platform/\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Host headers outside the platform layer:\n${faults}")
endif()
list(LENGTH sources count)
message(STATUS "layering: ${count} sources, every host header inside src/platform/")
