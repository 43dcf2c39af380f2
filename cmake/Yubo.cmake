# Helpers that keep the build files short.  Sources are picked up
# by globbing, so adding a file never needs an edit here.

# yubo_unity(<target>)
# With YUBO_UNITY the target's sources are compiled in batches, each batch one
# translation unit: the headers are read once per batch instead of once per
# file.  The files of cmake/unity_skip.txt (units whose file-local names
# clash with another unit's) are compiled on their own.
function(yubo_unity target)
  if(NOT YUBO_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  file(STRINGS ${YUBO_SOURCE_DIR}/cmake/unity_skip.txt skipped REGEX "^[^#]")
  list(TRANSFORM skipped PREPEND ${YUBO_SOURCE_DIR}/)
  set_source_files_properties(${skipped} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# yubo_layers(<layers file>)
# Reads the layer table (src/layers.txt) and makes one static library
# yubo_<name> per layer from the sources of its folder (with everything below
# it), each linked to the layer before it (and so to every lower one).
# tools/check_layers.sh checks the same table.  The last layer, program,
# becomes the executable yubo.  Sets YUBO_LIBRARIES (lowest first) in the
# caller's scope.
function(yubo_layers table)
  file(STRINGS ${table} lines)
  set(names)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(LENGTH fields count)
    if(count EQUAL 3)
      # "leaves" marks a layer whose sub-folders must not include one another:
      # a rule for tools/check_layers.sh, one library all the same.
      list(GET fields 2 mark)
      if(mark STREQUAL "leaves")
        list(REMOVE_AT fields 2)
        set(count 2)
      endif()
    endif()
    if(NOT count EQUAL 2)
      message(FATAL_ERROR "${table}: a layer is a name and one folder (and the mark leaves): ${line}")
    endif()
    list(GET fields 0 name)
    list(GET fields 1 folder)
    list(APPEND names ${name})
    file(GLOB_RECURSE sources_${name} CONFIGURE_DEPENDS
         ${YUBO_SOURCE_DIR}/src/${folder}/*.cpp ${YUBO_SOURCE_DIR}/src/${folder}/*.c)
  endforeach()

  set(libraries)
  set(below "")
  foreach(name IN LISTS names)
    set(sources ${sources_${name}})
    if(name STREQUAL "program")
      add_executable(yubo ${sources})
      yubo_unity(yubo)
      target_link_libraries(yubo PRIVATE ${below})
      set_target_properties(yubo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
      continue()
    endif()
    if(NOT sources)
      # A layer whose folders hold nothing yet still gets its library.
      set(empty ${CMAKE_BINARY_DIR}/empty/yubo_${name}.cpp)
      file(WRITE ${empty} "// ${name}: nothing built yet\n")
      set(sources ${empty})
    endif()
    add_library(yubo_${name} STATIC ${sources})
    yubo_unity(yubo_${name})
    target_include_directories(yubo_${name} PUBLIC ${YUBO_SOURCE_DIR}/src)
    target_compile_definitions(yubo_${name} PUBLIC
        YUBO_DISPLAY_NAME="${YUBO_DISPLAY_NAME}"
        YUBO_RESOURCE_DIR="${YUBO_RESOURCE_DIR}")
    if(below)
      target_link_libraries(yubo_${name} PUBLIC ${below})
    endif()
    list(APPEND libraries yubo_${name})
    set(below yubo_${name})
  endforeach()
  set(YUBO_LIBRARIES ${libraries} PARENT_SCOPE)
endfunction()

# yubo_test_pch()
# The precompiled GoogleTest header that every test program shares: made once
# by the library yubo_test_pch, which is compiled with the flags and
# definitions of a test program (the same libraries), as a shared header must be.
function(yubo_test_pch)
  if(TARGET yubo_test_pch)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/empty/yubo_test_pch.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// the test programs' precompiled header\n")
  add_library(yubo_test_pch STATIC ${source})
  target_link_libraries(yubo_test_pch PRIVATE yubo_testsupport GTest::gmock GTest::gtest_main)
  target_precompile_headers(yubo_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
endfunction()

# yubo_test_suite(<folder under tests> LIBS <targets>... [ONE_PROCESS_PER_TEST <suites>...])
# One GoogleTest executable for one test folder (recursively), registered with
# CTest one test suite at a time; the suites named after ONE_PROCESS_PER_TEST
# (those whose tests each start from a fresh program) one test at a time.
function(yubo_test_suite folder)
  cmake_parse_arguments(ARG "" "" "LIBS;ONE_PROCESS_PER_TEST" ${ARGN})
  # Test sources are named *Test.cpp or *_test.cpp; other sources under
  # tests/ belong to the shared test libraries.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${YUBO_SOURCE_DIR}/tests/${folder}/*.cpp)
  list(FILTER sources INCLUDE REGEX "(Test|_test)\\.cpp$")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name "test_${folder}")
  add_executable(${name} ${sources})
  yubo_unity(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} yubo_testsupport GTest::gmock GTest::gtest_main)
  # A position-dependent test program starts without applying the millions of
  # relocations the sanitizers' metadata brings; the program is started once
  # per test suite, so its start-up counts.
  target_link_options(${name} PRIVATE -no-pie)
  # GoogleTest's headers cost a good part of a test unit's compile time: gcc reads them
  # once for all the test programs (the clang check pass has its own precompiled headers).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    yubo_test_pch()
    target_precompile_headers(${name} REUSE_FROM yubo_test_pch)
  endif()
  # One CTest test per GoogleTest suite (named <folder>.<suite>), listed when
  # ctest reads the tests, so a new test needs no CMake run.
  string(REPLACE "/" "_" prefix "${folder}")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(YUBO_SUITE_PROGRAM \"$<TARGET_FILE:${name}>\")
set(YUBO_SUITE_PREFIX \"${prefix}\")
set(YUBO_SUITE_ENVIRONMENT \"YUBO_BUILD_DIR=${CMAKE_BINARY_DIR}\")
set(YUBO_SUITE_ONE_PROCESS_PER_TEST \"${ARG_ONE_PROCESS_PER_TEST}\")
include(\"${YUBO_SOURCE_DIR}/cmake/YuboSuiteTests.cmake\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# yubo_fuzz_target(<name> <source> LIBS <targets>...)
# A libFuzzer entry point (LLVMFuzzerTestOneInput) for a reader of outside input.
# Always builds a replay executable that runs every file of tests/fuzz/corpus/<name>/
# through the entry point as a CTest test; with YUBO_LIBFUZZER (clang) it also
# builds the real fuzzer fuzz_<name> over libraries instrumented for it.
function(yubo_fuzz_target name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(NOT TARGET yubo_fuzz_replay_main)
    # The replay driver is the same for every target: compiled once.
    add_library(yubo_fuzz_replay_main OBJECT ${YUBO_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
  endif()
  add_executable(fuzz_replay_${name} ${source} $<TARGET_OBJECTS:yubo_fuzz_replay_main>)
  target_include_directories(fuzz_replay_${name} PRIVATE ${YUBO_SOURCE_DIR}/tests)
  target_link_libraries(fuzz_replay_${name} PRIVATE ${ARG_LIBS})
  add_test(NAME fuzz_corpus.${name}
           COMMAND fuzz_replay_${name} ${YUBO_SOURCE_DIR}/tests/fuzz/corpus/${name})
  if(YUBO_LIBFUZZER)
    add_executable(fuzz_${name} ${source})
    target_include_directories(fuzz_${name} PRIVATE ${YUBO_SOURCE_DIR}/tests)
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
  target_include_directories(bench_${name} PRIVATE ${YUBO_SOURCE_DIR}/tests)
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
