# Writes the page's service worker with its version: a name made from the contents of
# every file the page is made of, so that any change to one makes a new version.
#   cmake -DPAGE=DIRECTORY -DTEMPLATE=service_worker.js -P page_version.cmake
# The service worker checks the files it fetches against the same hash.
include(${CMAKE_CURRENT_LIST_DIR}/page_files.cmake)
set(files ${SUNNY_JET_PAGE_FILES})
set(listing "")
foreach(name ${files})
  file(SHA256 ${PAGE}/${name} hash)
  string(APPEND listing "${name} ${hash}\n")
endforeach()
string(SHA256 PAGE_VERSION "${listing}")
list(TRANSFORM files PREPEND "'")
list(TRANSFORM files APPEND "'")
list(JOIN files ", " PAGE_FILES)
configure_file(${TEMPLATE} ${PAGE}/service_worker.js @ONLY)
