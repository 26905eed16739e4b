# Lays out the page's own files beside the program in the web folder, and writes its service
# worker with the name of the build: a hash of every file the page is made of, so that any change
# to one makes a cache of its own. Run by the build:
#   cmake -DSOURCE_DIR=web -DWEB_DIR=build-web/web "-DPAGE_FILES=a;b" -P WebPage.cmake
foreach(file ${PAGE_FILES})
  configure_file(${SOURCE_DIR}/${file} ${WEB_DIR}/${file} COPYONLY)
endforeach()
set(hashes "")
foreach(file ${PAGE_FILES} zelvara.js zelvara.wasm zelvara.data)
  file(SHA256 ${WEB_DIR}/${file} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 ZELVARA_WEB_BUILD)
configure_file(${SOURCE_DIR}/sw.js ${WEB_DIR}/sw.js @ONLY)
