# The browser build: the program over the web host, as a static folder
# <build>/site with index.html (copied), index.js, index.wasm and the data's
# licence.
# The bundled sky is embedded in the page's files under /sky.
set(web_dir ${CMAKE_SOURCE_DIR}/src/platform/web)
add_library(skydraft_web STATIC ${web_dir}/web_host.cpp)
target_link_libraries(skydraft_web PUBLIC skydraft_dom_input)
skydraft_options(skydraft_web)

set(site_dir ${CMAKE_BINARY_DIR}/site)
add_executable(skydraft_page ${CMAKE_SOURCE_DIR}/src/web_main.cpp)
target_link_libraries(skydraft_page PRIVATE skydraft_control skydraft_web)
skydraft_options(skydraft_page)
set_target_properties(skydraft_page PROPERTIES
  OUTPUT_NAME index SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site_dir})

set(embedded "")
foreach(f SKYDRAFT.DAT SKYDRAFT.NAM SKYDRAFT.CON SKYDRAFT.LIN)
  list(APPEND embedded "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/data/${f}@/sky/${f}")
endforeach()

# The program waits for keys by polling in ordinary loops; asyncify lets the
# waits and the busy slices in the host's poll suspend the whole stack and
# give the browser control (see docs/architecture.md).
target_link_options(skydraft_page PRIVATE
  -sASYNCIFY=1
  "SHELL:-sASYNCIFY_IMPORTS=[jsWaitForInput,jsWaitForInputAtMost,jsYield]"
  -sENVIRONMENT=web
  -sINITIAL_MEMORY=16MB
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  "SHELL:-sEXPORTED_FUNCTIONS=[_main,_skydraft_request_run,_skydraft_set_sky]"
  "SHELL:-sEXPORTED_RUNTIME_METHODS=[ccall,FS]"
  "SHELL:--pre-js ${web_dir}/web_page.js"
  ${embedded})
# The embedded sky too: a regenerated data/ must give a new page.
set_property(TARGET skydraft_page APPEND PROPERTY LINK_DEPENDS
  ${web_dir}/web_page.js ${CMAKE_SOURCE_DIR}/data/SKYDRAFT.DAT ${CMAKE_SOURCE_DIR}/data/SKYDRAFT.NAM
  ${CMAKE_SOURCE_DIR}/data/SKYDRAFT.CON ${CMAKE_SOURCE_DIR}/data/SKYDRAFT.LIN)

add_custom_command(TARGET skydraft_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/index.html
          ${CMAKE_SOURCE_DIR}/data/LICENSE.constellation-data ${site_dir}/)
