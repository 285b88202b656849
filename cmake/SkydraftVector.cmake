# The vector pages (src/output/vector): cairo with FreeType for PDF and SVG,
# libpaper for the system's paper size. They are linked from Debian's static
# libraries: the shared libcairo brings its Xlib backend, so a headless run
# would load X11 and some twenty other libraries at every start; statically
# only the parts the pages use are linked in.
find_path(SKYDRAFT_CAIRO_INCLUDE cairo.h PATH_SUFFIXES cairo REQUIRED)
find_path(SKYDRAFT_FREETYPE_INCLUDE ft2build.h PATH_SUFFIXES freetype2 REQUIRED)
find_path(SKYDRAFT_PAPER_INCLUDE paper.h REQUIRED)
set(skydraft_vector_libraries)
foreach(lib cairo pixman-1 fontconfig freetype expat png16 z brotlidec brotlicommon paper)
  find_library(SKYDRAFT_STATIC_${lib} NAMES lib${lib}.a REQUIRED)
  list(APPEND skydraft_vector_libraries ${SKYDRAFT_STATIC_${lib}})
endforeach()

skydraft_library(skydraft_vector DIR output/vector DEPS skydraft_chart)
target_include_directories(skydraft_vector PRIVATE ${SKYDRAFT_CAIRO_INCLUDE}
                           ${SKYDRAFT_FREETYPE_INCLUDE} ${SKYDRAFT_PAPER_INCLUDE})
target_link_libraries(skydraft_vector PRIVATE ${skydraft_vector_libraries} m)
target_compile_definitions(skydraft_vector PRIVATE SKYDRAFT_HAVE_LIBPAPER=1)
