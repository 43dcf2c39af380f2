#!/usr/bin/env bash
# Builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test (the GUI tests under Xvfb); then builds the optimised
# Release configuration users run (gcc) and runs the tests that start the
# program or show its screens on it, so both compilers' code runs the tests.
# Extra arguments go to ctest (the sanitizer build's).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
build="${YUBO_TEST_BUILD:-$root/build/test}"
jobs=${YUBO_JOBS:-$(nproc)}
# Tests run two to a core (YUBO_TEST_JOBS): most of them spend their time
# waiting for the program's timers, the simulated console and the X server,
# so two cores run four at a time a fifth quicker (the Release tests, which
# wait more, two fifths).
test_jobs=${YUBO_TEST_JOBS:-$((2 * jobs))}
# Each phase ends with a line of its wall time and the CPU time of its
# processes, so a slow CI run shows where its time went.
phase_start=$SECONDS
phase_cpu=0
phase_times=$(mktemp)
trap 'rm -f "$phase_times"' EXIT
phase_done() {  # name
  local cpu
  times >"$phase_times"  # the builtin, in this shell: its children's user and system time
  cpu=$(awk 'NR == 2 { for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); s += 60 * t[1] + t[2] } }
             END { printf "%d", s }' "$phase_times")
  echo "time: $1 $((SECONDS - phase_start)) s, $((cpu - phase_cpu)) CPU s"
  phase_start=$SECONDS
  phase_cpu=$cpu
}
# Units are compiled in batches (a unity build: about a third of the CPU time);
# YUBO_UNITY=OFF compiles file by file, which rebuilds less after a small edit.
# clang: its UndefinedBehaviorSanitizer sees what gcc's does not (a member
# call on an object not yet built), and with -Werror its warnings (among them
# -Wnon-virtual-dtor) fail the build.
cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DYUBO_SANITIZE=ON -DYUBO_WERROR=ON \
  -DYUBO_UNITY="${YUBO_UNITY:-ON}" -DYUBO_BENCH_ONE=ON >/dev/null
cmake --build "$build" -j"$jobs"
phase_done build
# The changed units of src as the optimised build compiles them, at -O3 (any
# warning fails): with every full run, and with a partial one when
# YUBO_OPTIMISED_CHECK=1.  tools/run.sh itself never fails on a warning.
if [ "${YUBO_OPTIMISED_CHECK:-$(($# == 0))}" = 1 ]; then
  YUBO_JOBS=$jobs "$root/tools/optimised_check.sh"
  phase_done "optimised check"
fi
# The toolkit's accessibility bridge stays off: no accessibility bus here.
export NO_AT_BRIDGE=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
(cd "$build" && xvfb-run -a -s "-screen 0 1600x1200x24" ctest --output-on-failure -j"$test_jobs" "$@") || status=$?
phase_done tests
# The Release build as users build it (tools/run.sh's flags, -O2; its
# warnings are the optimised check's) meets inlining and timing the
# sanitizer build never does: the programs of the tests that run the
# application in their process (app, main, the screens, the online link) and
# of the host layer, and those tests: with every full run, and with a partial
# one when YUBO_RELEASE_TESTS=1 (YUBO_RELEASE_TESTS=0 leaves it out of a full
# run).  YUBO_RELEASE_BUILD: its folder (default build/test-release).
if [ "${YUBO_RELEASE_TESTS:-$(($# == 0))}" = 1 ]; then
  release="${YUBO_RELEASE_BUILD:-$root/build/test-release}"
  suites=(app main console_screens link host)  # test folders, "/" written "_"
  cmake -S "$root" -B "$release" -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release -DYUBO_UNITY="${YUBO_UNITY:-ON}" >/dev/null
  cmake --build "$release" -j"$jobs" --target "${suites[@]/#/test_}"
  phase_done "release build"
  # Without the sanitizers' options: the Release programs have none.
  (cd "$release" && env -u ASAN_OPTIONS -u LSAN_OPTIONS -u UBSAN_OPTIONS \
     xvfb-run -a -s "-screen 0 1600x1200x24" \
     ctest --output-on-failure -j"$test_jobs" -R "^($(IFS='|'; echo "${suites[*]}"))\.") || status=$?
  phase_done "release tests"
fi
exit $status
