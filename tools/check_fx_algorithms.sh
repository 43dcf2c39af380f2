#!/usr/bin/env bash
# Checks that src/ names the effect algorithms by their enumerators
# (FxAlgo, console/params/id/FxAlgorithm.h) and never by raw number: a
# whole-number literal
# - compared with something named after an algorithm ("algo", "Algorithm"),
#   except the range tests ">= 0" and "< 0" and the "none" value -1,
# - as a "case" label of a switch over an algorithm, or
# - as the algorithm argument of the algorithm look-ups, or
# - as the value of a constant named after an algorithm (kFxAlgo..., k...Algo)
# is refused everywhere except in the algorithm table itself (the enumeration
# in FxAlgorithm.h and the rows of FxAlgorithmTables.cpp).
# Prints each offending line and exits with 1 when there is one.
#
# check_fx_algorithms.sh [source root]   (default: the folder above this script)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

table=src/console/params/id/FxAlgorithmTables.cpp
header=src/console/params/id/FxAlgorithm.h
files=$(find src -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) ! -path "$table" | sort)
[ -n "$files" ] || { echo "no sources under $root/src"; exit 1; }

# shellcheck disable=SC2086
awk -v header="$header" '
function strip(s) {
    if (incomment) { if (index(s, "*/") == 0) return ""; sub(/^.*\*\//, "", s); incomment = 0 }
    gsub(/"([^"\\]|\\.)*"/, "\"\"", s)
    gsub(/\/\*[^*]*\*\//, "", s)
    if (index(s, "/*")) { sub(/\/\*.*$/, "", s); incomment = 1 }
    sub(/\/\/.*$/, "", s)
    return s
}
function report(why) { printf "%s:%d: %s: %s\n", FILENAME, FNR, why, $0; bad++ }
FNR == 1 { incomment = 0; algoswitch = 0 }
{
    s = strip($0)
    name = "[A-Za-z_]*[Aa]lgo[A-Za-z_0-9]*(\\(\\))?"
    lit = "[0-9]+([^0-9A-Za-z_.]|$)"
    if (match(s, name "[ \t]+(==|!=|<=|>=|<|>)[ \t]+" lit)) {
        m = substr(s, RSTART, RLENGTH)
        if (m !~ /(>=|<)[ \t]*0([^0-9]|$)/ && m !~ /(<<|>>)/) report("algorithm compared with a number")
    } else if (match(s, "(^|[^0-9A-Za-z_])[0-9]+[ \t]+(==|!=)[ \t]+" name)) {
        report("algorithm compared with a number")
    }
    if (match(s, "(GetFxAlgo[A-Za-z]*|IsFxAlgoSelectable|GetFxPageScript|FxEditBuiltInPageScript|FxEditKeyLabel|IsFxPageKey)[ \t]*\\([ \t]*[0-9]+"))
        report("algorithm look-up by number")
    if (FILENAME != header && match(s, /(kFxAlgo[A-Z][A-Za-z0-9_]*|k[A-Za-z0-9_]*(Algo|Algorithm))[ \t]*=[ \t]*[0-9]+/) &&
        substr(s, RSTART, RLENGTH) !~ /Prm/)
        report("algorithm constant with a number")
    if (s ~ /switch[ \t]*\(.*[Aa]lgo/) algoswitch = 1
    else if (s ~ /switch[ \t]*\(/) algoswitch = 0
    if (algoswitch && s ~ /case[ \t]+[0-9]+[ \t]*:/) report("case of an algorithm by number")
}
END { if (bad) { printf "%d raw algorithm number(s); name them by FxAlgo\n", bad; exit 1 } }
' $files
