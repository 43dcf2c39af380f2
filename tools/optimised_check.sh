#!/usr/bin/env bash
# Compiles the changed files of src and tests as the optimised build
# (tools/run.sh's Release, and the test programs of the test command's
# Release build) does, but at -O3, file by file with its flags, and fails on
# any warning.
# gcc gives -Wformat-truncation, -Wrestrict, -Wstringop-overflow and
# -Warray-bounds only after -O3's inlining of a single unit: the sanitizer
# build, a unity batch or -O2 does not show them.  A changed unit of src or
# tests is checked, and so is each unit of src or tests that includes a
# changed header of src or tests itself.  It also shows that each of them
# compiles without its batch neighbours of the unity build.
#
# Changed: since the branch left main (or, on main, in the last commit or
# merge), and what is not committed yet.  Outside a git checkout nothing is
# checked.  YUBO_OPTIMISED_BUILD: the build folder (default build/optimised;
# configured only, nothing is built in it); YUBO_JOBS: the number of parallel
# compilers (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${YUBO_OPTIMISED_BUILD:-$root/build/optimised}"
jobs=${YUBO_JOBS:-$(nproc)}
cd "$root"
if ! git rev-parse --verify -q HEAD >/dev/null; then
  echo "optimised check: not a git checkout, nothing checked"
  exit 0
fi
base=""
for main in main origin/main; do
  if git rev-parse --verify -q "$main" >/dev/null; then
    base=$(git merge-base HEAD "$main")
    break
  fi
done
if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
  base=$(git rev-parse --verify -q HEAD^1 || true)
fi
changed=$( {
  if [ -n "$base" ]; then git diff --name-only --diff-filter=d "$base" HEAD -- src tests; fi
  git diff --name-only --diff-filter=d HEAD -- src tests
  git ls-files --others --exclude-standard -- src tests
} | sort -u)
# A header of src is included by its path under src, one of tests by its
# path under tests.
units=$( {
  grep -E '\.cpp$' <<<"$changed" || true
  for header in $(grep -E '\.h$' <<<"$changed" || true); do
    grep -rlF --include='*.cpp' "#include \"${header#*/}\"" src tests || true
  done
} | sort -u)
if [ -z "$units" ]; then
  echo "optimised check: no changed unit of src or tests"
  exit 0
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DYUBO_RELEASE_O3=ON -DYUBO_TESTS=ON -DYUBO_UNITY=OFF >/dev/null
work="$build/optimised_check"
rm -rf "$work"
mkdir -p "$work/log"
sed "s|^|$root/|" <<<"$units" >"$work/units.txt"
# One shell command per unit: its Release command, -Werror, no object file.
status=0
jq -r --rawfile units "$work/units.txt" --arg work "$work" '
  ($units | split("\n") | map(select(length > 0))) as $wanted
  | to_entries[] | select(.value.file as $f | $wanted | index($f))
  | "cd \(.value.directory) && \(.value.command | sub(" -o [^ ]+ -c "; " -Werror -o /dev/null -c "))"
    + " >\($work)/log/\(.key).txt 2>&1"
' "$build/compile_commands.json" | tr '\n' '\0' | xargs -0 -r -P"$jobs" -n1 sh -c || status=$?
cat "$work"/log/*.txt 2>/dev/null || true
count=$(wc -l <"$work/units.txt")
if ((status)); then
  echo "optimised check: FAILED ($count units of src and tests compiled as the Release build does)" >&2
  exit 1
fi
echo "optimised check: $count changed units of src and tests clean at -O3"
