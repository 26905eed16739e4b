# The `text_style` test: above the runtime (src/console/, src/dos/) and the hosts, text is drawn
# only through DrawText (src/display/text.cpp), which states the colour, font, size and placement
# of each text, so that no screen writes with whatever font or placement an earlier call left set.
#   cmake -DSOURCE_DIR=<the repository> -P cmake/CheckTextStyle.cmake
# Lists every call of SetTextStyle, SetTextJustify or OutTextXY elsewhere as file:line and fails
# when there is one.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)
source_files(sources)
set(faults "")
foreach(source IN LISTS sources)
  if(source MATCHES "^src/(console|dos|host)/" OR source STREQUAL "src/display/text.cpp")
    continue()
  endif()
  source_lines(${source} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "//.*" "" code "${line}")
    if(code MATCHES "(SetTextStyle|SetTextJustify|OutTextXY)[ \t]*\\(")
      string(APPEND faults "  ${source}:${number}: ${CMAKE_MATCH_1} outside DrawText\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Text drawn without its style:\n${faults}")
endif()
list(LENGTH sources count)
message(STATUS "text_style: ${count} sources, every text drawn through DrawText")
