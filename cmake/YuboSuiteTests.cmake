# Read by ctest (through a test program's generated include file): lists the
# GoogleTest program's tests and adds one CTest test per test suite, which runs
# that suite's tests in one process; the suites of
# YUBO_SUITE_ONE_PROCESS_PER_TEST get one CTest test per test instead.
# Input: YUBO_SUITE_PROGRAM, YUBO_SUITE_PREFIX, YUBO_SUITE_ENVIRONMENT,
# YUBO_SUITE_ONE_PROCESS_PER_TEST.
if(NOT EXISTS "${YUBO_SUITE_PROGRAM}")
  # Not built: a test that fails and names the missing program.
  add_test("${YUBO_SUITE_PREFIX}.NOT_BUILT" "${YUBO_SUITE_PROGRAM}")
  return()
endif()
execute_process(COMMAND "${YUBO_SUITE_PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors
                RESULT_VARIABLE listing_result TIMEOUT 120)
if(NOT listing_result EQUAL 0)
  # The listing itself failed: a test that repeats it, so the failure shows.
  add_test("${YUBO_SUITE_PREFIX}.LISTING" "${YUBO_SUITE_PROGRAM}" --gtest_list_tests)
  return()
endif()

macro(yubo_add_gtest name filter)
  add_test("${YUBO_SUITE_PREFIX}.${name}" "${YUBO_SUITE_PROGRAM}" "--gtest_filter=${filter}")
  set_tests_properties("${YUBO_SUITE_PREFIX}.${name}" PROPERTIES TIMEOUT 900
                       ENVIRONMENT "${YUBO_SUITE_ENVIRONMENT}")
endmacro()

string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(per_test OFF)
foreach(line IN LISTS lines)
  # Suite lines start in the first column ("Suite." or "Prefix/Suite/0.  # TypeParam = ..."),
  # test lines are indented ("  Name" or "  Name/3  # GetParam() = ...").
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
    list(FIND YUBO_SUITE_ONE_PROCESS_PER_TEST "${suite}" one_process_per_test)
    if(one_process_per_test GREATER -1)
      set(per_test ON)
    else()
      set(per_test OFF)
      yubo_add_gtest("${suite}" "${suite}.*")
    endif()
  elseif(per_test AND line MATCHES "^  ([A-Za-z0-9_/]+)")
    yubo_add_gtest("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}")
  endif()
endforeach()
