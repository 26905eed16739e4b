# What the source checks (CheckLayering.cmake, CheckTextStyle.cmake) share: the sources of src/
# and their lines.
#
# source_files(<var>): every .cpp and .h under ${SOURCE_DIR}/src, relative to SOURCE_DIR, sorted,
# so that the faults come in the same order on every machine.
function(source_files var)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
  list(SORT sources)
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# source_lines(<source> <var>): the lines of one of them as a list, one item a line, so that a
# fault can be named by its line number. The characters that CMake lists treat specially are
# blanked first; no check looks at them.
function(source_lines source var)
  file(READ ${SOURCE_DIR}/${source} text)
  string(REGEX REPLACE "[][;\\]" " " text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${var} "${lines}" PARENT_SCOPE)
endfunction()
