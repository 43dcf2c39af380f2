#!/usr/bin/env bash
# Runs tools/check_layers.sh on small made-up trees: it must accept a tree
# that keeps to its layers and refuse each kind of fault it is there to catch.
set -uo pipefail
check=${1:?usage: check_layers_selftest.sh <path of check_layers.sh>}
# shellcheck source=../support/check_selftest.sh
source "$(dirname "$0")/../support/check_selftest.sh"

# make_tree <name>: two layers, low (host/os) and high (top), each with a file.
make_tree() {
    local t=$scratch/$1
    mkdir -p "$t/src/host/os" "$t/src/top/sub"
    printf 'os    host/os\ntop   top\n' >"$t/src/layers.txt"
    printf '#pragma once\n' >"$t/src/host/os/Low.h"
    printf '#pragma once\n#include "host/os/Low.h"\n' >"$t/src/top/sub/High.h"
    echo "$t"
}

expect accept "a tree that keeps to its layers" "$(make_tree good)"

t=$(make_tree upward)
printf '#include "top/sub/High.h"\n' >>"$t/src/host/os/Low.h"
expect refuse "an include of a higher layer" "$t"

t=$(make_tree toolkit)
printf '#include <gtk/gtk.h>\n' >>"$t/src/top/sub/High.h"
expect refuse "a toolkit header outside the os layer" "$t"

t=$(make_tree stray)
mkdir -p "$t/src/elsewhere" && printf '#pragma once\n' >"$t/src/elsewhere/Stray.h"
expect refuse "a file outside every layer" "$t"

t=$(make_tree nested)
mkdir -p "$t/src/top/inner" && printf 'os    host/os\ntop   top\ninner top/inner\n' >"$t/src/layers.txt"
expect refuse "a layer folder inside another layer's" "$t"

t=$(make_tree twofolders)
printf 'os    host/os\ntop   top host\n' >"$t/src/layers.txt"
expect refuse "a layer of two folders" "$t"

# make_leaves <name>: the top layer made of leaves: top/sub and top/other may
# each include lower layers and their own files, not one another.
make_leaves() {
    local t
    t=$(make_tree "$1")
    printf 'os    host/os\ntop   top   leaves\n' >"$t/src/layers.txt"
    mkdir -p "$t/src/top/other" && printf '#pragma once\n#include "host/os/Low.h"\n' >"$t/src/top/other/Other.h"
    printf '#include "top/sub/High.h"\n' >"$t/src/top/sub/High.cpp"
    echo "$t"
}
expect accept "leaves that include their own leaf and lower layers" "$(make_leaves leaves)"
t=$(make_leaves leafinclude)
printf '#include "top/sub/High.h"\n' >>"$t/src/top/other/Other.h"
expect refuse "an include from one leaf into another" "$t"

# Include lines written another way than "folder/File.h" from src/: each
# names the file the compiler would read.
# plant_in <tree maker> <accept|refuse> <case> <file under src> <line>: a line
# added to a good tree; plant: to one of make_tree.
plant_in() {
    local t maker=$1
    shift
    t=$($maker "plant$((++planted))")
    mkdir -p "$t/tests" && printf '#pragma once\n' >"$t/tests/Helper.h"
    printf '%s\n' "$4" >>"$t/src/$3"
    expect "$1" "$2" "$t"
}
plant() { plant_in make_tree "$@"; }
planted=0
plant accept "a \"../\" include of a lower layer" top/sub/High.h '#include "../../host/os/Low.h"'
plant accept "an angle-bracket include of a lower layer" top/sub/High.h '#include <host/os/Low.h>'
plant accept "a system header" host/os/Low.h '#include <string>'
plant refuse "a \"../\" include of a higher layer" host/os/Low.h '#include "../../top/sub/High.h"'
plant refuse "an angle-bracket include of a higher layer" host/os/Low.h '#include <top/sub/High.h>'
plant refuse "an include of a file outside src" top/sub/High.h '#include "../../../tests/Helper.h"'
# POSIX and libpng belong to the os layer as the toolkit does; standard C++
# headers do not.
plant refuse "a POSIX header outside the os layer" top/sub/High.h '#include <unistd.h>'
plant refuse "a POSIX header of sys/ outside the os layer" top/sub/High.h '#include <sys/stat.h>'
plant refuse "libpng's header outside the os layer" top/sub/High.h '#include <png.h>'
plant refuse "a POSIX call of <ctime> outside the os layer" top/sub/High.h 'inline bool At(time_t t, tm* o) { return localtime_r(&t, o); }'
plant accept "POSIX headers in the os layer" host/os/Low.h '#include <pthread.h>'
plant accept "libpng's header in the os layer" host/os/Low.h '#include <png.h>'
plant accept "a POSIX call in the os layer" host/os/Low.h 'inline void Nap(timespec* t) { nanosleep(t, t); }'
plant accept "a standard C++ header that POSIX extends" top/sub/High.h '#include <csignal>'
plant accept "a POSIX call named in a comment" top/sub/High.h '// as localtime_r(&t, &tm) would'
plant_in make_leaves accept "a \"../\" include within its own leaf" top/sub/High.cpp '#include "../sub/High.h"'
plant_in make_leaves refuse "a \"../\" include of another leaf" top/other/Other.h '#include "../sub/High.h"'
plant_in make_leaves refuse "an angle-bracket include of another leaf" top/other/Other.h '#include <top/sub/High.h>'

[ $failures -eq 0 ]
