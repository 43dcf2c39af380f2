#!/usr/bin/env bash
# Runs tools/check_constants.sh on small made-up trees: it must accept
# constants that differ in name or value and refuse each way of defining one
# fact twice.
set -uo pipefail
check=${1:?usage: check_constants_selftest.sh <path of check_constants.sh>}
# shellcheck source=../support/check_selftest.sh
source "$(dirname "$0")/../support/check_selftest.sh"

# make_tree <name> <text of src/a/A.h> <text of src/b/B.cpp>
make_tree() {
    local t=$scratch/$1
    mkdir -p "$t/src/a" "$t/src/b"
    printf '%s\n' "$2" >"$t/src/a/A.h"
    printf '%s\n' "$3" >"$t/src/b/B.cpp"
    echo "$t"
}

expect accept "one name, two values; two names, one value" "$(make_tree good \
    'constexpr int kRows = 8, kColumns = 4;
enum : int { kFirst = 1, kSecond = 2 };
// constexpr int kRows = 4;  (a comment is no definition)' \
    'namespace {
constexpr int kRows = 16;
constexpr int kPages = 8;
const bool same = kRows == 16;
}  // namespace')"

expect refuse "a file constant defined again in another file" "$(make_tree twice \
    'constexpr int kUnityStep = 97;' \
    'namespace {
constexpr int kUnityStep = 97;
}  // namespace')"

expect refuse "one integer, written in hex and in decimal" "$(make_tree hex \
    'constexpr int kLcrMode = 0x4A;' \
    'constexpr int kLcrMode = 74;')"

expect refuse "the second declarator of a statement" "$(make_tree declarators \
    'constexpr int kCrsMute = 2002, kCrsFader = 2000;' \
    'constexpr int kCrsFader = 2000;')"

expect refuse "an enumerator and a class member" "$(make_tree members \
    'enum PrmWriteFlags : int {
    kCheckedEdit = 15,
};' \
    'class CPopup {
public:
    static constexpr int kCheckedEdit = 15;
};')"

expect refuse "a declaration over two lines" "$(make_tree lines \
    'constexpr uint32_t kModeAddress = 0x22000000, kEndAddress =
    0x22000001;' \
    'constexpr uint32_t kEndAddress = 0x22000001;')"

[ $failures -eq 0 ]
