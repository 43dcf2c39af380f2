#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang in build/fuzz: every library
# instrumented for libFuzzer and built with AddressSanitizer and
# UndefinedBehaviorSanitizer, each target linked with -fsanitize=fuzzer.  Then
# runs every target (or the ones named) for the given time on its corpus
# tests/fuzz/corpus/<name>/, one after the other.  The corpus is only read: new
# inputs go to a temporary folder, which is kept and named at the end.  The
# first crash stops the run; its input is saved in build/fuzz/crashes/<name>/.
#
#   tools/fuzz.sh [seconds [target...]]      seconds per target, default 60
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "usage: $0 [seconds [target...]]" >&2
  exit 2
fi

"$root/tools/deps.sh" clang libclang-rt-dev
build="${YUBO_FUZZ_BUILD:-$root/build/fuzz}"
jobs=${YUBO_JOBS:-$(nproc)}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$root"/tests/fuzz/*.cpp; do
    name=$(basename "$src" .cpp)
    [ "$name" = replay_main ] || targets+=("$name")
  done
fi
for name in "${targets[@]}"; do
  if [ ! -f "$root/tests/fuzz/$name.cpp" ]; then
    echo "no fuzz target $name (tests/fuzz/$name.cpp)" >&2
    exit 2
  fi
done

# Optimised, with debug information and with the assertions left in.
cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DYUBO_LIBFUZZER=ON -DYUBO_TESTS=ON >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]/#/fuzz_}"

# Full stacks for the leak check: the suppressions name library functions
# that only a slow unwind finds (see tests/lsan.supp).
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Targets that load windows need a display; without one, each run gets Xvfb.
display=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  display=(xvfb-run -a -s "-screen 0 1600x1200x24")
fi

new=$(mktemp -d "${TMPDIR:-/tmp}/yubo-fuzz-new.XXXXXX")
mkdir -p "$build/logs"
summary=()
for name in "${targets[@]}"; do
  crashes="$build/crashes/$name"
  mkdir -p "$new/$name" "$crashes"
  log="$build/logs/$name.log"
  echo "== fuzz_$name: $seconds s"
  # -close_fd_mask=2: the program's own messages on standard error (a bad
  # file moved aside, ...) stay quiet; libFuzzer's and the sanitizers' reports
  # still show.
  set +e
  "${display[@]}" "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 \
      -close_fd_mask=2 -artifact_prefix="$crashes/" "$new/$name" "$root/tests/fuzz/corpus/$name" >"$log" 2>&1
  rc=$?
  set -e
  grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)' "$log" || true
  if [ $rc -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz_$name failed (exit $rc); the input is saved in $crashes/, the log in $log" >&2
    echo "replay it with: $build/tests/fuzz/fuzz_$name <input>" >&2
    exit 1
  fi
  summary+=("$(printf '%-28s %s' "$name" "$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 |
                                             sed -E 's/^#[0-9]+[[:space:]]+DONE[[:space:]]+//')")")
done
echo
echo "every target ran $seconds s without a crash:"
printf '  %s\n' "${summary[@]}"
echo "new inputs (not added to the corpus): $new"
