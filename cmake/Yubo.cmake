# Helpers that keep the per-subsystem build files short.  Sources are picked up
# by globbing, so adding a file never needs an edit here.

# yubo_subsystem(<target> <folder under src> [EXCLUDE <sub folder>...] [DEPS <targets>...])
# One static library for one subsystem folder.
function(yubo_subsystem target folder)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${YUBO_SOURCE_DIR}/src/${folder}/*.cpp ${YUBO_SOURCE_DIR}/src/${folder}/*.c)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${YUBO_SOURCE_DIR}/src/${folder}/${ex}/")
  endforeach()
  if(NOT sources)
    # A subsystem whose Parts are not built yet still gets its library.
    set(empty ${CMAKE_BINARY_DIR}/empty/${target}.cpp)
    file(WRITE ${empty} "// ${folder}: nothing built yet\n")
    set(sources ${empty})
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${YUBO_SOURCE_DIR}/src)
  target_compile_definitions(${target} PUBLIC
      YUBO_DISPLAY_NAME="${YUBO_DISPLAY_NAME}"
      YUBO_RESOURCE_DIR="${YUBO_RESOURCE_DIR}")
  if(ARG_DEPS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# yubo_test_suite(<folder under tests> LIBS <targets>...)
# One GoogleTest executable for one test folder (recursively), registered with CTest.
function(yubo_test_suite folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${YUBO_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name "test_${folder}")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} yubo_testsupport GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300
                       ENVIRONMENT "YUBO_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# yubo_fuzz_target(<name> <source> LIBS <targets>...)
# A libFuzzer entry point (LLVMFuzzerTestOneInput) for a parser of outside input.
# Always builds a replay executable that runs every file of tests/fuzz/corpus/<name>/
# through the entry point as a CTest test; with clang and YUBO_LIBFUZZER it also
# builds the real fuzzer fuzz_<name>.
function(yubo_fuzz_target name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(fuzz_replay_${name} ${source} ${YUBO_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
  target_link_libraries(fuzz_replay_${name} PRIVATE ${ARG_LIBS})
  add_test(NAME fuzz_corpus.${name}
           COMMAND fuzz_replay_${name} ${YUBO_SOURCE_DIR}/tests/fuzz/corpus/${name})
  if(YUBO_LIBFUZZER AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(fuzz_${name} ${source})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS})
  endif()
endfunction()

# yubo_benchmark(<name> <source> LIBS <targets>...)
function(yubo_benchmark name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(bench_${name} ${source})
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
