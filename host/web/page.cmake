# The web page, from the native build: host/web compiled by Emscripten in a build of its
# own (build/web-build), which writes the page's parts into build/web-parts; the data file
# and the icons, made by the native build, go beside them. `web_page` builds it all and
# writes the page into build/web, its files named by their contents (page_names.cmake);
# `web_zip` packs it into one zip.
find_program(SUNNY_JET_EMCMAKE emcmake)
if(NOT SUNNY_JET_EMCMAKE)
  message(FATAL_ERROR "SUNNY_JET_WEB is ON, but Emscripten's emcmake was not found. Install Emscripten "
                      "(scripts/setup web installs Debian's package emscripten), or build without the web page: "
                      "cmake --preset release, or -DSUNNY_JET_WEB=OFF.")
endif()
include(ExternalProject)
set(SUNNY_JET_PAGE_DIRECTORY ${CMAKE_BINARY_DIR}/web CACHE INTERNAL "The built web page")
set(page_parts ${CMAKE_BINARY_DIR}/web-parts)
# Emscripten's JavaScript optimiser needs Debian's node modules (acorn).
find_path(SUNNY_JET_NODE_MODULES acorn PATHS /usr/share/nodejs /usr/lib/nodejs NO_DEFAULT_PATH)
set(web_environment ${CMAKE_COMMAND} -E env NODE_PATH=${SUNNY_JET_NODE_MODULES})
ExternalProject_Add(web_build
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/web-build
  CONFIGURE_COMMAND ${web_environment} ${SUNNY_JET_EMCMAKE} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR> -G Ninja
                    -DCMAKE_BUILD_TYPE=Release -DSUNNY_JET_PAGE_PARTS=${page_parts}
  BUILD_COMMAND ${web_environment} ${CMAKE_COMMAND} --build <BINARY_DIR> -j 4
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)

set(page_data_file ${page_parts}/KPX_AIRD.DB)
add_custom_command(OUTPUT ${page_data_file} COMMAND ${CMAKE_COMMAND} -E make_directory ${page_parts}
                   COMMAND ${CMAKE_COMMAND} -E copy ${SUNNY_JET_DATA_FILE} ${page_data_file}
                   DEPENDS ${SUNNY_JET_DATA_FILE} data_file VERBATIM)
# The window's icon at the sizes a browser and a home screen ask for: a maskable one and
# Apple's home-screen one with the drawing padded, so that a rounded or round cut loses none.
set(page_icons)
foreach(icon_made "icon-192 192" "icon-512 512" "icon-maskable-512 512 padded" "apple-touch-icon 180 padded")
  separate_arguments(icon_made)
  list(POP_FRONT icon_made name size)
  set(icon ${page_parts}/${name}.png)
  add_custom_command(OUTPUT ${icon} COMMAND ${CMAKE_COMMAND} -E make_directory ${page_parts}
                     COMMAND make_icon ${size} ${icon} ${icon_made} DEPENDS make_icon VERBATIM)
  list(APPEND page_icons ${icon})
endforeach()
# The start screen's picture: the game in flight, as the headless host shows it after a
# name, level 1 and the first passenger's box.
set(page_start_picture ${page_parts}/start.png)
add_custom_command(OUTPUT ${page_start_picture} COMMAND ${CMAKE_COMMAND} -E make_directory ${page_parts}
                   COMMAND headless_screen game 19 ${page_start_picture} s@7 u@7.2 n@7.4 n@7.6 y@7.8 ENTER@8 1@8.2
                           ENTER@8.4 n@8.6 ENTER@8.8 ENTER@16.5 UP@17 UP@17.1 UP@17.2
                   WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DEPENDS headless_screen ${SUNNY_JET_DATA_FILE} data_file VERBATIM)
# Last, the page written from its parts, and the list of its files for the zip.
set(page_listing ${CMAKE_BINARY_DIR}/web-files.txt)
add_custom_target(web_page ALL
                  COMMAND ${CMAKE_COMMAND} -DPARTS=${page_parts} -DPAGE=${SUNNY_JET_PAGE_DIRECTORY}
                          -DVERSION=${PROJECT_VERSION} -DLISTING=${page_listing}
                          -P ${CMAKE_CURRENT_LIST_DIR}/page_names.cmake
                  DEPENDS web_build ${page_data_file} ${page_icons} ${page_start_picture}
                  VERBATIM)
# The page as one zip for a static host, a games site or a double click: index.html at
# its root beside every file of the page, in the same order every time, and nothing else.
set(SUNNY_JET_PAGE_ZIP ${CMAKE_BINARY_DIR}/sunny-jet-web-${PROJECT_VERSION}.zip CACHE INTERNAL "The web page as one zip")
add_custom_target(web_zip ALL
                  COMMAND ${CMAKE_COMMAND} -E tar cf ${SUNNY_JET_PAGE_ZIP}.part --format=zip --files-from=${page_listing}
                  COMMAND ${CMAKE_COMMAND} -E rename ${SUNNY_JET_PAGE_ZIP}.part ${SUNNY_JET_PAGE_ZIP}
                  WORKING_DIRECTORY ${SUNNY_JET_PAGE_DIRECTORY}
                  COMMENT "The web page as one zip: ${SUNNY_JET_PAGE_ZIP}"
                  VERBATIM)
add_dependencies(web_zip web_page)
