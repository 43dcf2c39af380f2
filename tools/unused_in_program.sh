#!/usr/bin/env bash
# Lists the functions of src/ that the program drops but a test keeps: code
# that only tests construct or call, which the running program never has.
#
# Builds the program and the test programs in build/gc (or $YUBO_GC_BUILD)
# without optimisation and with every function in a section of its own
# (-ffunction-sections), links each with --gc-sections and a link map, and
# prints, demangled and sorted, each function of the layer libraries that
# the program's link leaves out and at least one test program's link keeps,
# with the library member it comes from and the test programs that keep it.
# Functions are compared by their section's (mangled) name, so an inline
# function that several members define counts once; two local functions of
# one name in different files count as one (one kept hides the other).
# Functions written in headers and called only from tests are compiled into
# the tests alone and are not seen.
#
# unused_in_program.sh [extra cmake arguments]
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)
build="${YUBO_GC_BUILD:-$root/build/gc}"
jobs=${YUBO_JOBS:-$(nproc)}
# Make links each program in its own folder, where its map lands.
cmake -S "$root" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=None -DYUBO_TESTS=ON \
      -DCMAKE_CXX_FLAGS="-O0 -g0 -ffunction-sections" -DCMAKE_C_FLAGS="-O0 -g0 -ffunction-sections" \
      -DCMAKE_EXE_LINKER_FLAGS="-fuse-ld=lld -Wl,--gc-sections -Wl,-Map=link.map" "$@" >/dev/null
progs=$(cmake --build "$build" --target help | sed -n 's/^\.\.\. \(test_[a-z_]*\)$/\1/p')
[ -n "$progs" ] || { echo "no test programs in $build" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# kept <map>: "section<TAB>archive(member)" of every function section of the
# layer libraries that the link kept (lld's map format); the test support
# libraries are not program code and are left out.
kept() {
    grep -oP 'libyubo_[a-z_]+\.a\([^)]*\):\(\.text\.[^)]*\)' "$1" | { grep -v '^libyubo_test' || true; } |
        sed -E 's/^(.*\)):\(\.text\.(.*)\)$/\2\t\1/' | sort -u
}

# link <target> <folder of its link>: builds it, links it afresh and keeps
# its map's function sections in $scratch/<target>.kept.
link() {
    cmake --build "$build" --target "$1" -j"$jobs" >/dev/null
    rm -f "$2/link.map" "$3"
    cmake --build "$build" --target "$1" -j1 >/dev/null
    [ -s "$2/link.map" ] || { echo "no link map for $1" >&2; exit 1; }
    kept "$2/link.map" >"$scratch/$1.kept"
}

link yubo "$build/src" "$build/yubo"
for p in $progs; do
    link "$p" "$build/tests" "$build/tests/$p"
    cut -f1 "$scratch/$p.kept" | sed "s/\$/\t$p/" >>"$scratch/tests.by"
    cut -f1,2 "$scratch/$p.kept" >>"$scratch/tests.where"
done
cut -f1 "$scratch/yubo.kept" | sort -u >"$scratch/yubo.names"
sort -u "$scratch/tests.where" -o "$scratch/tests.where"

# Every function a test keeps and the program does not: its member (the
# first that defines it) and the test programs that keep it.
cut -f1 "$scratch/tests.where" | sort -u | comm -23 - "$scratch/yubo.names" >"$scratch/dropped"
join -t $'\t' "$scratch/dropped" "$scratch/tests.where" | sort -t $'\t' -k1,1 -u >"$scratch/dropped.where"
sort -u "$scratch/tests.by" | join -t $'\t' "$scratch/dropped" - |
    awk -F'\t' '$1 != last {if (last != "") print line; last = $1; line = $1 "\t" $2; next} {line = line "," $2}
                END {if (last != "") print line}' >"$scratch/dropped.by"
join -t $'\t' "$scratch/dropped.where" "$scratch/dropped.by" |
    while IFS=$'\t' read -r sym member tests; do
        printf '%s\t%s\t%s\n' "$(c++filt "$sym")" "$member" "$tests"
    done | sort
