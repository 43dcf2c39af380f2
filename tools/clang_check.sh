#!/usr/bin/env bash
# Second compile pass: clang checks the code of the build (src, tests, bench,
# tools) with -fsyntax-only and fails on any warning, with -Wnon-virtual-dtor
# on top of the usual -Wall -Wextra.  No code is generated.  The units are
# checked in the test build's batches (YUBO_UNITY, one translation unit per
# batch of 16 files): the headers are read once per batch, a quarter of the
# CPU time file by file.  That a changed file of src still compiles on its
# own (as tools/run.sh builds it) is checked by tools/optimised_check.sh.
# The standard library and GoogleTest headers are read once per set of flags
# from a precompiled header.
#
# YUBO_CLANG_BUILD: the build folder (default build/clang); YUBO_JOBS: the
# number of parallel compilers (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
build="${YUBO_CLANG_BUILD:-$root/build/clang}"
jobs=${YUBO_JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DYUBO_UNITY=ON >/dev/null
work="$build/syntax"
rm -rf "$work"
mkdir -p "$work/log"

# Headers read ahead of each unit of a group of at least this many C++ units
# that share their flags; tests get GoogleTest as well.
cat >"$work/std.h" <<'EOF'
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
EOF
{ cat "$work/std.h"; echo '#include <gtest/gtest.h>'; } >"$work/gtest.h"
min_group=8
extra="-fsyntax-only -Werror -Wall -Wextra -Wnon-virtual-dtor"

# One shell command per precompiled header or per translation unit.
commands() {  # kind (pch or unit)
  jq -r --arg kind "$1" --arg work "$work" --arg extra "$extra" --argjson min "$min_group" '
    def flags: .command | sub(" -o [^ ]+ -c [^ ]+$"; "");
    [group_by(flags) | to_entries[] | .key as $g | .value[] | . + {g: $g}] | to_entries
    | map(.value + {i: .key}) as $all
    | ($all | group_by(.g) | map({key: (.[0].g | tostring),
                                  value: (if (.[0] | flags | test("clang\\+\\+ ")) then length else 0 end)})
       | from_entries) as $size
    | if $kind == "pch" then
        $all | group_by(.g)[] | .[0] | select($size[.g | tostring] >= $min)
        | "cd \(.directory) && \(flags) -fpch-instantiate-templates -x c++-header "
          + "\($work)/\(if (flags | test("GTEST")) then "gtest" else "std" end).h -o \($work)/g\(.g).pch"
      else
        $all[] | "cd \(.directory) && \(flags) \($extra)"
          + (if $size[.g | tostring] >= $min then " -include-pch \($work)/g\(.g).pch" else "" end)
          + " -c \(.file) >\($work)/log/\(.i).txt 2>&1"
      end
  ' "$build/compile_commands.json" | tr '\n' '\0'
}
run() {  # kind: runs its commands in parallel
  commands "$1" | xargs -0 -r -P"$jobs" -n1 sh -c
}
status=0
run pch && run unit || status=$?
for log in "$work"/log/*.txt; do
  if [ -s "$log" ]; then cat "$log"; fi
done
units=$(jq length "$build/compile_commands.json")
if ((status)); then
  echo "clang syntax check: FAILED ($units translation units); the diagnostics:" >&2
  cat "$work"/log/*.txt | grep -E "(error|warning):" | sort -u >&2 || true
  exit 1
fi
echo "clang syntax check: $units translation units clean"
