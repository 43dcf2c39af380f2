#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test (the GUI tests under Xvfb).  Extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
build="${YUBO_TEST_BUILD:-$root/build/test}"
jobs=${YUBO_JOBS:-$(nproc)}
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
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DYUBO_SANITIZE=ON -DYUBO_WERROR=ON \
  -DYUBO_UNITY="${YUBO_UNITY:-ON}" >/dev/null
cmake --build "$build" -j"$jobs"
phase_done build
# The second compile pass (clang, syntax only, any warning fails): with every
# full run, and with a partial one when YUBO_CLANG_CHECK=1.
if [ "${YUBO_CLANG_CHECK:-$(($# == 0))}" = 1 ]; then
  YUBO_JOBS=$jobs "$root/tools/clang_check.sh"
  phase_done "clang pass"
fi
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
cd "$build"
status=0
xvfb-run -a -s "-screen 0 1600x1200x24" ctest --output-on-failure -j"$jobs" "$@" || status=$?
phase_done tests
exit $status
