# libdeflate for the PNG encoder, always linked statically: Debian's static
# library (libdeflate-dev) natively; for the browser page, built with emcc
# from Debian's source package, which scripts/build-web.sh unpacks and names
# in SKYDRAFT_LIBDEFLATE_SOURCE.
if(EMSCRIPTEN)
  if(NOT SKYDRAFT_LIBDEFLATE_SOURCE OR NOT EXISTS ${SKYDRAFT_LIBDEFLATE_SOURCE}/libdeflate.h)
    message(FATAL_ERROR "SKYDRAFT_LIBDEFLATE_SOURCE must name libdeflate's unpacked source "
                        "(scripts/build-web.sh fetches it)")
  endif()
  set(lib ${SKYDRAFT_LIBDEFLATE_SOURCE}/lib)
  # Only what writing a zlib stream needs.
  add_library(skydraft_deflate STATIC ${lib}/adler32.c ${lib}/crc32.c ${lib}/deflate_compress.c
                                      ${lib}/utils.c ${lib}/zlib_compress.c)
  target_include_directories(skydraft_deflate PUBLIC ${SKYDRAFT_LIBDEFLATE_SOURCE})
  # Small rather than fast: the page compresses only the print preview.
  target_compile_options(skydraft_deflate PRIVATE -Os)
else()
  find_path(SKYDRAFT_LIBDEFLATE_INCLUDE libdeflate.h REQUIRED)
  find_library(SKYDRAFT_LIBDEFLATE_STATIC NAMES libdeflate.a REQUIRED)
  add_library(skydraft_deflate STATIC IMPORTED)
  set_target_properties(skydraft_deflate PROPERTIES
    IMPORTED_LOCATION ${SKYDRAFT_LIBDEFLATE_STATIC}
    INTERFACE_INCLUDE_DIRECTORIES ${SKYDRAFT_LIBDEFLATE_INCLUDE})
endif()
