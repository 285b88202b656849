# One place that gives every target the project's warnings, floating-point
# rules and (optionally) the sanitizers.

# Both sanitizer builds also turn on the standard library's own checks
# (_GLIBCXX_ASSERTIONS): AddressSanitizer cannot see an index past the end of
# a std::array that lies inside a larger object such as the Program.
function(skydraft_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -ffp-contract=off)
  if(SKYDRAFT_SANITIZE)
    set(san -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(${target} PRIVATE ${san})
    target_compile_definitions(${target} PRIVATE _GLIBCXX_ASSERTIONS)
    target_link_options(${target} PRIVATE ${san})
  endif()
  if(SKYDRAFT_FUZZ)
    target_compile_options(${target} PRIVATE
      -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
      -fsanitize-coverage-ignorelist=${CMAKE_SOURCE_DIR}/cmake/fuzz_coverage_ignore.txt)
    target_compile_definitions(${target} PRIVATE _GLIBCXX_ASSERTIONS)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# skydraft_library(name DIR dir [DEPS ...]): a static library of every .cpp in
# src/<dir> (sub-folders excluded), with src/ on its include path.
function(skydraft_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${ARG_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  skydraft_options(${name})
endfunction()

# skydraft_tests(name DIR dir DEPS ...): one test executable of every .cpp in
# tests/<dir>, registered with CTest through gtest_discover_tests.
function(skydraft_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} skydraft_test_support GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    SKYDRAFT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    SKYDRAFT_SHARED_DATA_DIR="${CMAKE_SOURCE_DIR}/../shared/data")
  skydraft_options(${name})
  # A test that hangs fails after two minutes instead of holding up the suite.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 120)
endfunction()
