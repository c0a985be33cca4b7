# Writes the page into PAGE from its parts in PARTS. Every file but index.html and the
# service worker is named by a hash of its contents (page.0123456789abcdef.js) and the
# names are written into index.html and the manifest, so that an index.html loads only
# the files of its own version, whatever else a server holds. The program's wasm and the
# data file are also written as scripts that carry them, for a page opened from a file,
# where the browser fetches nothing but what script, link and img tags load. index.html
# comes last; files of other versions then go, and LISTING names the page's files, one a
# line, for its zip.
#   cmake -DPARTS=DIRECTORY -DPAGE=DIRECTORY -DVERSION=1.0.0 -DLISTING=FILE -P page_names.cmake
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY ${PAGE})
set(written index.html service_worker.js)

# Puts the file at path into the page as stem.HASH.extension; named_as gets that name.
function(put_named name path)
  file(SHA256 ${path} hash)
  string(SUBSTRING ${hash} 0 16 hash)
  string(REGEX MATCH "^([^.]*)(.*)$" whole ${name})
  set(named ${CMAKE_MATCH_1}.${hash}${CMAKE_MATCH_2})
  if(NOT EXISTS ${PAGE}/${named})
    file(COPY_FILE ${path} ${PAGE}/${named}.part)
    file(RENAME ${PAGE}/${named}.part ${PAGE}/${named})
  endif()
  set(named_as ${named} PARENT_SCOPE)
  set(written ${written} ${named} PARENT_SCOPE)
endfunction()

# The text with every quoted name of a file in served replaced by its hashed name.
function(name_files text_variable)
  set(text "${${text_variable}}")
  foreach(name ${served_names})
    string(REPLACE "\"${name}\"" "\"${hashed_${name}}\"" text "${text}")
  endforeach()
  set(${text_variable} "${text}" PARENT_SCOPE)
endfunction()

set(served_names)
set(served_json)
function(serve name path)
  put_named(${name} ${path})
  set(hashed_${name} ${named_as} PARENT_SCOPE)
  set(served_names ${served_names} ${name} PARENT_SCOPE)
  set(served_json "${served_json}, \"${name}\": \"${named_as}\"" PARENT_SCOPE)
  set(written ${written} PARENT_SCOPE)
endfunction()

foreach(name page_files.js page.js touch_controls.js rest_gesture.js settings_panel.js page.css sunny_jet.js sunny_jet.wasm KPX_AIRD.DB icon-192.png icon-512.png
             icon-maskable-512.png apple-touch-icon.png start.png)
  serve(${name} ${PARTS}/${name})
endforeach()
file(READ ${PARTS}/manifest.webmanifest manifest)
name_files(manifest)
file(WRITE ${PARTS}/named.webmanifest "${manifest}")
serve(manifest.webmanifest ${PARTS}/named.webmanifest)

# Base64 in a string that the page gives to sunnyJetFiles.carry.
set(carried_json)
foreach(name sunny_jet.wasm KPX_AIRD.DB)
  execute_process(COMMAND base64 -w0 ${PARTS}/${name} OUTPUT_VARIABLE encoded COMMAND_ERROR_IS_FATAL ANY)
  file(WRITE ${PARTS}/carried-${name}.js "sunnyJetFiles.carry('${name}', '${encoded}');\n")
  put_named(${name}.js ${PARTS}/carried-${name}.js)
  string(APPEND carried_json ", \"${name}\": \"${named_as}\"")
endforeach()

file(COPY_FILE ${PARTS}/service_worker.js ${PAGE}/service_worker.js ONLY_IF_DIFFERENT)
file(READ ${PARTS}/index.html html)
name_files(html)
string(SUBSTRING "${served_json}" 2 -1 served_json)
string(SUBSTRING "${carried_json}" 2 -1 carried_json)
set(PAGE_FILES "{\"served\": {${served_json}}, \"carried\": {${carried_json}}}")
set(PROJECT_VERSION ${VERSION})
string(CONFIGURE "${html}" html @ONLY)
file(WRITE ${PAGE}/index.html.part "${html}")
file(RENAME ${PAGE}/index.html.part ${PAGE}/index.html)

file(GLOB present RELATIVE ${PAGE} ${PAGE}/*)
foreach(name ${present})
  if(NOT name IN_LIST written)
    file(REMOVE ${PAGE}/${name})
  endif()
endforeach()
list(SORT written)
list(JOIN written "\n" listing)
file(WRITE ${LISTING} "${listing}\n")
