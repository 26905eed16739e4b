# The `layering` test: the folders of src/ include each other only downwards, and only the hosts
# (src/host/<family>/) include the headers of the operating system and of libraries (SDL2, Xlib,
# libpng, emscripten, POSIX, iconv, ...), so that the runtime and the game over it stay plain C++
# that a second operating system's host can carry: elsewhere an include in <> must be a header of
# the C++ standard library, and one in "" a header of the project, and no line outside the hosts
# names a POSIX type, flag or call (`struct stat`, `ssize_t`, the `O_` flags of open, `flock`,
# `::realpath`). A host includes the runtime it serves and its own
# family, never another host. Nor do two files include their way round to each other: a source
# and its header are one unit (console/keyboard), and no unit reaches itself again through the
# units it includes, so that each can be read, tested and replaced on what lies below it.
#   cmake -DSOURCE_DIR=<the repository> -P cmake/CheckLayering.cmake
# Lists every offending include as file:line and fails when there is one. docs/hacking.md shows
# the same table.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)
# The headers of the C++20 standard library, the only ones outside the project that the game may
# include. Whatever else is written in <>, the host's headers and every library's, is the hosts'.
set(standard_headers
  algorithm any array atomic barrier bit bitset charconv chrono compare complex concepts
  condition_variable coroutine deque exception execution filesystem format forward_list fstream
  functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits
  list locale map memory memory_resource mutex new numbers numeric optional ostream queue random
  ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream
  stack stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
  type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
  version
  cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg
  cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype)

# What each folder's sources may include of the project. The runtime is two folders: dos/ (text
# files, directory search, the clock, run-time errors, the host file seam) and console/ (graphics,
# fonts, the driver file, the display back ends' interface, the keyboard) on it. The hosts below
# implement both. The data and files of the settings, the hiscore table and the game sit on the
# runtime and on nothing else; the drawing sits on them; every screen and the flows that join them
# sit in the shell, on top.
set(may_include_dos dos)
set(may_include_console dos console)
set(may_include_host dos console host)
set(may_include_settings dos console settings)
set(may_include_hiscore dos console hiscore)
set(may_include_game dos console game)
set(may_include_display dos console settings game display)
set(may_include_shell dos console settings hiscore game display shell)
set(may_include_main dos console shell)
# The folders whose sources may include headers beyond the standard library's, and name POSIX.
set(system_header_folders host)
# The POSIX words that tell of a file seam leaking its host: a type, the open flags, the lock, the
# call that resolves links.
set(posix_words "struct[ \t]+stat[^a-z_]|[^a-z_]ssize_t[^a-z_]|[^A-Za-z_]O_(RDONLY|WRONLY|RDWR|CREAT|EXCL|TRUNC|NOFOLLOW|DIRECTORY|CLOEXEC|NONBLOCK|APPEND)[^A-Z_]|[^a-z_]flock[^a-z_]|::realpath[^a-z_]")

source_files(sources)
set(faults "")
foreach(source IN LISTS sources)
  set(family "")
  if(source MATCHES "^src/host/([^/]+)/")
    set(folder host)
    set(family ${CMAKE_MATCH_1})
  elseif(source MATCHES "^src/([^/]+)/")
    set(folder ${CMAKE_MATCH_1})
  else()
    set(folder main)
  endif()
  if(NOT DEFINED may_include_${folder})
    string(APPEND faults "  ${source}: src/${folder}/ has no row in cmake/CheckLayering.cmake\n")
    continue()
  endif()
  source_lines(${source} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT folder IN_LIST system_header_folders AND " ${line} " MATCHES "${posix_words}")
      string(APPEND faults "  ${source}:${number}: a POSIX word belongs in src/host/\n")
    endif()
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(quote "${CMAKE_MATCH_1}")
    set(header ${CMAKE_MATCH_2})
    if(quote STREQUAL "\"")
      if(EXISTS ${SOURCE_DIR}/src/${header})
        string(REGEX REPLACE "^src/(.*)\\.[^.]+$" "\\1" unit ${source})
        string(REGEX REPLACE "\\.[^.]+$" "" included ${header})
        if(NOT included STREQUAL unit)
          list(APPEND units ${unit})
          list(APPEND includes_${unit} ${included})
        endif()
      endif()
      if(NOT EXISTS ${SOURCE_DIR}/src/${header})
        string(APPEND faults "  ${source}:${number}: \"${header}\" is no header of src/\n")
      elseif(header MATCHES "^([^/]+)/")
        set(target ${CMAKE_MATCH_1})
        if(NOT target IN_LIST may_include_${folder})
          string(APPEND faults "  ${source}:${number}: ${folder} may not include ${header}\n")
        elseif(target STREQUAL "host" AND NOT header MATCHES "^host/${family}/")
          string(APPEND faults "  ${source}:${number}: the ${family} host may not include ${header}\n")
        endif()
      endif()
    elseif(NOT folder IN_LIST system_header_folders AND NOT header IN_LIST standard_headers)
      string(APPEND faults "  ${source}:${number}: <${header}> belongs in src/host/\n")
    endif()
  endforeach()
endforeach()

# Every unit that includes its way back to itself, with the way: a search from the units it
# includes, each reached unit remembering the one it was reached from.
list(REMOVE_DUPLICATES units)
foreach(unit IN LISTS units)
  set(queue ${includes_${unit}})
  set(seen ${queue})
  foreach(next IN LISTS includes_${unit})
    set(from_${next} ${unit})
  endforeach()
  while(queue AND NOT unit IN_LIST seen)
    list(POP_FRONT queue current)
    foreach(next IN LISTS includes_${current})
      if(NOT next IN_LIST seen)
        list(APPEND seen ${next})
        list(APPEND queue ${next})
        set(from_${next} ${current})
      endif()
    endforeach()
  endwhile()
  if(unit IN_LIST seen)
    set(way ${unit})
    set(step ${from_${unit}})
    while(NOT step STREQUAL unit)
      list(PREPEND way ${step})
      set(step ${from_${step}})
    endwhile()
    list(JOIN way " -> " way)
    string(APPEND faults "  src/${unit}: includes itself again: ${unit} -> ${way}\n")
  endif()
  foreach(reached IN LISTS seen)
    unset(from_${reached})
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes across the layers:\n${faults}")
endif()
list(LENGTH sources count)
message(STATUS "layering: ${count} sources, every include within its layer's reach")
