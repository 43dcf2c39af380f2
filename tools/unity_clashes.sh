#!/usr/bin/env bash
# Lists the file-local names (anonymous namespace, static) that two units of
# one library or test program share, whichever batch of the unity build
# each unit lands in: every unit of the target is read as one translation
# unit (gcc, syntax only), so a clash shows before a new file shifts the
# batches onto it.  Each line: the unit that repeats a name, and the name.
# The full diagnostics are in <build>/unity_clashes/<target>.log.
#
# Usage: tools/unity_clashes.sh [target pattern]   (e.g. 'test_console_*')
# YUBO_TEST_BUILD: the unity test build (default build/test, configured by
# tools/test.sh); YUBO_JOBS: targets read in parallel (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${YUBO_TEST_BUILD:-$root/build/test}"
jobs=${YUBO_JOBS:-$(nproc)}
pattern=${1:-*}
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: run tools/test.sh first" >&2; exit 1; }
work="$build/unity_clashes"
rm -rf "$work"
mkdir -p "$work"

# One shell command per target: its batches' units, then its units compiled
# alone, included in one file and compiled with the flags of its first batch
# (no sanitizers, no precompiled header: GoogleTest is included instead).
jq -r --arg work "$work" --arg pattern "$pattern" '
  def target: .command | capture(" -o CMakeFiles/(?<t>[^ /]+)\\.dir/").t;
  def flags: .command | sub(" -o [^ ]+ -c [^ ]+$"; "") | gsub(" -include [^ ]+cmake_pch\\.hxx| -Winvalid-pch| -fsanitize=[^ ]+"; "");
  group_by(target)[] | select(any(.[]; .file | test("/Unity/unity_")))
  | (.[0] | target) as $t | select($t | test("^" + ($pattern | gsub("\\*"; ".*")) + "$"))
  | (map(select(.file | test("/Unity/unity_0_cxx\\.cxx$")))[0]) as $first
  | "cd \($first.directory) && { "
    + (if $t | startswith("test_") then "echo \"#include <gtest/gtest.h>\"; echo \"#include <gmock/gmock.h>\"; " else "" end)
    + "for u in \([.[] | select(.file | test("/Unity/unity_\\d+_cxx\\.cxx$")) | .file] | sort_by(capture("unity_(?<n>\\d+)").n | tonumber) | join(" ")); do grep \"^#include\" \"$u\"; done; "
    + "for f in \([.[] | select(.file | test("/Unity/") | not) | .file] | join(" ")); do echo \"#include \\\"$f\\\"\"; done; } >\($work)/\($t).cxx"
    + " && \($first | flags) -fsyntax-only -fmax-errors=0 \($work)/\($t).cxx >\($work)/\($t).log 2>&1 || true"
' "$build/compile_commands.json" | tr '\n' '\0' | xargs -0 -r -P"$jobs" -n1 sh -c

# The names: each redefinition or conflicting declaration of a file-local name.
status=0
for log in "$work"/*.log; do
  clashes=$(sed -nE "s|^$root/([^:]+):[0-9]+:[0-9]+: error: (redefinition of\|conflicting declaration\|ambiguating new declaration of)[^‘]*‘[^’]*\{anonymous\}::([A-Za-z_0-9]+).*|\1 \3|p;
                     s|^$root/([^:]+):[0-9]+:[0-9]+: error: ‘([A-Za-z_0-9]+)’ conflicts with a previous declaration.*|\1 \2|p" "$log" | sort -u)
  errors=$(grep -c "error:" "$log" || true)
  if ((errors)); then
    status=1
    echo "$(basename "$log" .log): $errors errors"
    [ -n "$clashes" ] && sed 's/^/  /' <<<"$clashes"
  fi
done
((status)) || echo "unity clashes: none"
exit $status
