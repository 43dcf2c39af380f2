#!/usr/bin/env bash
# Runs tools/check_fx_algorithms.sh on small made-up trees: it must accept
# algorithms named by their enumerators, range tests and the algorithm table,
# and refuse each way of writing an algorithm as a raw number.
set -uo pipefail
check=${1:?usage: check_fx_algorithms_selftest.sh <path of check_fx_algorithms.sh>}
# shellcheck source=../support/check_selftest.sh
source "$(dirname "$0")/../support/check_selftest.sh"

# make_tree <name> <text of src/a/A.cpp> [<text of tests/a/ATest.cpp>]: the
# tree also holds an algorithm table with raw numbers, which the check leaves
# alone.
make_tree() {
    local t=$scratch/$1
    mkdir -p "$t/src/a" "$t/src/console/params/id"
    printf '%s\n' "$2" >"$t/src/a/A.cpp"
    if [ $# -gt 2 ]; then
        mkdir -p "$t/tests/a"
        printf '%s\n' "$3" >"$t/tests/a/ATest.cpp"
    fi
    printf '%s\n' 'enum FxAlgo : int {' '    kFxAlgoNone = -1,' '    kFxAlgoStReverb = 1,' '    kFxAlgoDelayX2,  // two' \
        '    kFxAlgoDextalX2 = 15,' '    kFxAlgoCount' '};' 'constexpr int kFxAlgoHalfSize = 56;' \
        >"$t/src/console/params/id/FxAlgorithm.h"
    printf '%s\n' 'bool IsFxAlgoSelectable(int algo) { return algo < 13 || algo > 15; }' \
        >"$t/src/console/params/id/FxAlgorithmTables.cpp"
    echo "$t"
}

expect accept "enumerators, range tests, none, numbers in comments and strings, other numbers" "$(make_tree good \
    'bool A(int algorithm) { return algorithm == kFxAlgoStReverb || algorithm >= 0 || algorithm == -1; }
bool B(int algo) { return algo < 0; }  // algo == 3 is a comment
const char* t = "algorithm == 5";
auto r = MakeAlgo12Records<16>();
constexpr int kUnitPrmAlgorithm = 1;
int C(int algorithm) { switch (algorithm) { case kFxAlgoStReverb: return 1; default: return 0; } }
int D(int k) { switch (k) { case 3: return 1; default: return 0; } }' \
    'constexpr int kDelayPage = 2, kDextalTestB = 16, kPageTestReverb = 2;  // numbers of other things
bool E(int e) { return e % kFxAlgoHalfSize > 41; }
const Row kRows[] = {
    {2, "Dextal"},
    {15, &ShowsPanel<CStripBg>},
};
Load(Fx(0, kUnitPrmAlgorithm), kFxAlgoDextalX2);
const Row kSetup[] = {{Fx(0, 1), -1}, {Fx(0, 2, 1), 15}, {Fx(1, 1), kFxAlgoStReverb}};')"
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

expect refuse "a test comparing an algorithm with a number" "$(make_tree intests 'int a;' \
    'bool A(int algorithm) { return algorithm == 15; }')"
expect refuse "a constant named after the algorithm of its number" "$(make_tree beside 'int a;' \
    'constexpr int kPageTestDextal = 15;')"
expect refuse "one of several constants so named" "$(make_tree several 'int a;' \
    'constexpr int kFirst = 7, kDelay = 2, kReverb = 1;')"
expect refuse "a table row led by the number of the algorithm it names" "$(make_tree row 'int a;' \
    'const Row kRows[] = {
    {15, &ShowsPanel<CVFxDextalPaneBg>, nullptr},
};')"
expect refuse "an algorithm parameter loaded with a number" "$(make_tree loaded 'int a;' \
    'void A() { Load(Fx(0, kUnitPrmAlgorithm), 15); }')"
expect refuse "an algorithm parameter read against a number" "$(make_tree expected 'int a;' \
    'void A() { EXPECT_EQ(Get(Fx(2, kUnitPrmAlgorithm)), 7); }')"
expect refuse "a setup row with a number for the algorithm" "$(make_tree setup 'int a;' \
    'const Row kSetup[] = {{Fx(0, 2, 3), 0}, {Fx(1, 1), 3}};')"

[ $failures -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
