# The web build (emcmake cmake): the same game as a static page in build-web/web/, which any web
# host can serve as it is: index.html, zelvara.js, zelvara.wasm and zelvara.data, the shipped game
# folder, the manifest, its icons and the service worker. The page's canvas is the screen, so
# neither SDL2 nor libpng is needed.
set(WEB_DIR ${CMAKE_BINARY_DIR}/web)
set_target_properties(zelvara PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WEB_DIR} SUFFIX .js)
# Debian's emcc finds the Node.js modules that it runs when it links (acorn, for one) through
# NODE_PATH. The link keeps the folder that the configure step was given, or Debian's, so that
# `cmake --build` works from a shell that has not set it.
set(ZELVARA_NODE_PATH "$ENV{NODE_PATH}" CACHE PATH "where emcc finds its Node.js modules")
if(NOT ZELVARA_NODE_PATH)
  set_property(CACHE ZELVARA_NODE_PATH PROPERTY VALUE /usr/share/nodejs)
endif()
set_target_properties(zelvara PROPERTIES
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${ZELVARA_NODE_PATH}")
# The page is downloaded at every first visit: its code is built for size.
foreach(target zelvara zelvara_core zelvara_platform)
  target_compile_options(${target} PRIVATE -Oz)
endforeach()
# A key read suspends the program until a key event arrives (Asyncify), as do the reads and
# writes of the player's files, one IndexedDB record each (web/files.js, web_files.cpp). Only the
# program's own functions that can be on the stack of such a wait are instrumented: the C and C++
# libraries' (std::*, __*, the allocator) never call back into a wait, nor do the solver, the
# glyphs, the ellipses, the font parser and the hiscore scrambling, which only compute, nor the
# POSIX host's file calls (posix_files::), which the page's own wrap with its waits. The small
# allocator is enough for a program that allocates little.
target_link_options(zelvara PRIVATE
  -Oz -sASYNCIFY
  "-sASYNCIFY_REMOVE=['std::*','__*','*malloc*','*free*','*Solve*','*Best*','*Glyph*','*Ellipse*','*Scramble*','ParseJhf*','*ComposeLetters*','*Say*','posix_files::*']"
  -sMALLOC=emmalloc -sTEXTDECODER=2 -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/files.js"
  "SHELL:--preload-file ${GAME_DIR}@/game")
# The package of the game folder is made when the program links, so a changed shipped file links
# it again.
file(GLOB WEB_SHIPPED_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/lng/*)
set_property(TARGET zelvara APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/files.js
  ${WEB_SHIPPED_FILES} ${CMAKE_SOURCE_DIR}/data/zelvara.ini
  ${CMAKE_SOURCE_DIR}/data/drv/svga256.drv)
# The page around the program: index.html, the web app manifest with its icons (the desktop
# entry's, drawn by tools/make_icon.cpp: zelvara_make_icon 192 web/icon-192.png, and 512, and
# for a phone's home screen zelvara_make_icon 192 web/icon-maskable-192.png maskable), and the
# service worker that keeps every file for playing offline.
set(WEB_PAGE_FILES index.html manifest.webmanifest icon-192.png icon-512.png
  icon-maskable-192.png)
list(TRANSFORM WEB_PAGE_FILES PREPEND ${CMAKE_SOURCE_DIR}/web/ OUTPUT_VARIABLE WEB_PAGE_SOURCES)
add_custom_command(OUTPUT ${WEB_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/web -DWEB_DIR=${WEB_DIR}
    "-DPAGE_FILES=${WEB_PAGE_FILES}" -P ${CMAKE_SOURCE_DIR}/cmake/WebPage.cmake
  DEPENDS zelvara ${WEB_PAGE_SOURCES} ${CMAKE_SOURCE_DIR}/web/sw.js
    ${CMAKE_SOURCE_DIR}/cmake/WebPage.cmake
  COMMENT "Laying out the page" VERBATIM)
add_custom_target(zelvara_page ALL DEPENDS ${WEB_DIR}/sw.js)
