# The browser build: the program over the web host, as a static folder
# <build>/site with index.html (copied), index.js, index.wasm and the data's
# licence.
set(web_dir ${CMAKE_SOURCE_DIR}/src/platform/web)
add_library(skydraft_web STATIC ${web_dir}/web_host.cpp)
target_link_libraries(skydraft_web PUBLIC skydraft_dom_input skydraft_memory_files)
skydraft_options(skydraft_web)

set(site_dir ${CMAKE_BINARY_DIR}/site)
# The C library's file calls are answered by memory_syscalls.cpp from the
# program's own memory: emscripten's JavaScript file system (about 40 KB of
# index.js and some 5 ms of its start) is not linked.
add_executable(skydraft_page ${CMAKE_SOURCE_DIR}/src/web_main.cpp ${web_dir}/memory_syscalls.cpp)
target_link_libraries(skydraft_page PRIVATE skydraft_control skydraft_web)
skydraft_options(skydraft_page)
set_target_properties(skydraft_page PROPERTIES
  OUTPUT_NAME index SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site_dir})

# The bundled sky in the program's data, read from there in place.
set(sky_files "")
foreach(f SKYDRAFT.DAT SKYDRAFT.NAM SKYDRAFT.CON SKYDRAFT.LIN)
  list(APPEND sky_files ${CMAKE_SOURCE_DIR}/data/${f})
endforeach()
set(sky_source ${CMAKE_BINARY_DIR}/bundled_sky.cpp)
add_custom_command(OUTPUT ${sky_source}
  COMMAND ${CMAKE_COMMAND} -DOUT=${sky_source} "-DFILES=${sky_files}"
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFiles.cmake
  DEPENDS ${sky_files} ${CMAKE_SOURCE_DIR}/cmake/EmbedFiles.cmake
  VERBATIM)
target_sources(skydraft_page PRIVATE ${sky_source})

# The program returns to the browser whenever it waits for the user (see
# docs/architecture.md); SKYDRAFT_WEB_PROFILING keeps the function names for
# the browser's profiler.
option(SKYDRAFT_WEB_PROFILING "Keep function names in the page's .wasm" OFF)
if(SKYDRAFT_WEB_PROFILING)
  target_link_options(skydraft_page PRIVATE --profiling-funcs)
endif()
# The replot, the screen and the way to the canvas, which every key runs
# through, stay at -O2: with everything at -Oz a pan's work in the page took
# 0.41 ms instead of 0.26 (1000 pans in one Chromium, means), for 5 KB less.
target_compile_options(skydraft_chart PRIVATE -O2)
target_compile_options(skydraft_render PRIVATE -O2)
target_compile_options(skydraft_web PRIVATE -O2)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/screen.cpp APPEND PROPERTY COMPILE_OPTIONS -O2)
# emmalloc: a smaller allocator than dlmalloc.
target_link_options(skydraft_page PRIVATE
  -sMALLOC=emmalloc
  -sENVIRONMENT=web
  -sINITIAL_MEMORY=16MB
  -sALLOW_MEMORY_GROWTH=1
  -sFILESYSTEM=0
  "SHELL:-sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_skydraft_request_run,_skydraft_key,_skydraft_set_sky,_skydraft_put_file,_skydraft_remove_folder]"
  "SHELL:-sEXPORTED_RUNTIME_METHODS=[ccall]"
  "SHELL:--pre-js ${web_dir}/web_page.js")
set_property(TARGET skydraft_page APPEND PROPERTY LINK_DEPENDS
  ${web_dir}/web_page.js ${web_dir}/minify_script.mjs)
# Terser (Debian's node-terser, found through NODE_PATH as emcc's own tools
# are) on the linked index.js.
add_custom_command(TARGET skydraft_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
          node ${web_dir}/minify_script.mjs ${site_dir}/index.js
  VERBATIM)

# The page's own files, copied whenever they change (source, name in the
# site), and the service worker, stamped with a version made from every file
# it keeps for offline use.
set(page_files
  ${web_dir}/index.html index.html
  ${web_dir}/manifest.webmanifest manifest.webmanifest
  ${CMAKE_SOURCE_DIR}/desktop/skydraft.svg icon.svg
  ${CMAKE_SOURCE_DIR}/data/LICENSE.constellation-data LICENSE.constellation-data)
set(site_copies "")
set(kept index.js index.wasm)
while(page_files)
  list(POP_FRONT page_files source name)
  add_custom_command(OUTPUT ${site_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${site_dir}/${name}
    DEPENDS ${source})
  list(APPEND site_copies ${site_dir}/${name})
  list(APPEND kept ${name})
endwhile()
add_custom_command(OUTPUT ${site_dir}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${site_dir} -DTEMPLATE=${web_dir}/service_worker.js
          "-DFILES=${kept}" -P ${CMAKE_SOURCE_DIR}/cmake/StampServiceWorker.cmake
  DEPENDS ${web_dir}/service_worker.js ${CMAKE_SOURCE_DIR}/cmake/StampServiceWorker.cmake
          ${site_copies} skydraft_page
  VERBATIM)
add_custom_target(skydraft_page_files ALL DEPENDS ${site_copies} ${site_dir}/sw.js)
