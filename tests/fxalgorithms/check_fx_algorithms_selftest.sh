#!/usr/bin/env bash
# Runs tools/check_fx_algorithms.sh on small made-up trees: it must accept
# algorithms named by their enumerators, range tests and the algorithm table,
# and refuse each way of writing an algorithm as a raw number.
set -uo pipefail
check=${1:?usage: check_fx_algorithms_selftest.sh <path of check_fx_algorithms.sh>}
# shellcheck source=../support/check_selftest.sh
source "$(dirname "$0")/../support/check_selftest.sh"

# make_tree <name> <text of src/a/A.cpp>: the tree also holds an algorithm
# table with raw numbers, which the check leaves alone.
make_tree() {
    local t=$scratch/$1
    mkdir -p "$t/src/a" "$t/src/console/params/id"
    printf '%s\n' "$2" >"$t/src/a/A.cpp"
    printf '%s\n' 'enum FxAlgo : int { kFxAlgoNone = -1, kFxAlgoStReverb = 1 };' >"$t/src/console/params/id/FxAlgorithm.h"
    printf '%s\n' 'bool IsFxAlgoSelectable(int algo) { return algo < 13 || algo > 15; }' \
        >"$t/src/console/params/id/FxAlgorithmTables.cpp"
    echo "$t"
}

expect accept "enumerators, range tests, none, numbers in comments and strings" "$(make_tree good \
    'bool A(int algorithm) { return algorithm == kFxAlgoStReverb || algorithm >= 0 || algorithm == -1; }
bool B(int algo) { return algo < 0; }  // algo == 3 is a comment
const char* t = "algorithm == 5";
auto r = MakeAlgo12Records<16>();
constexpr int kUnitPrmAlgorithm = 1;
int C(int algorithm) { switch (algorithm) { case kFxAlgoStReverb: return 1; default: return 0; } }
int D(int k) { switch (k) { case 3: return 1; default: return 0; } }')"
expect refuse "an algorithm compared with a number" "$(make_tree compared \
    'bool A(int algorithm) { return algorithm == 3; }')"
expect refuse "a number compared with an algorithm" "$(make_tree reversed \
    'bool A(int a) { return 11 != GetFxAlgorithm(a); }')"
expect refuse "an algorithm ordered against a number" "$(make_tree ordered \
    'bool A(int algo) { return algo > 12; }')"
expect refuse "a case of an algorithm by number" "$(make_tree cased \
    'int A(int algorithm) {
    switch (algorithm) {
    case 14: return 1;
    default: return 0;
    }
}')"
expect refuse "a look-up by number" "$(make_tree lookup \
    'const char* n = GetFxAlgoName(12);')"
expect refuse "a constant named after an algorithm" "$(make_tree constant \
    'constexpr int kFxAlgoDimmo = 16;
constexpr int kGeqAlgorithm = 12;')"

[ $failures -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
