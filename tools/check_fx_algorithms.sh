#!/usr/bin/env bash
# Checks that src/ and tests/ name the effect algorithms by their enumerators
# (FxAlgo, console/params/id/FxAlgorithm.h) and never by raw number: a
# whole-number literal
# - compared with something named after an algorithm ("algo", "Algorithm"),
#   except the range tests ">= 0" and "< 0", the "none" value -1 and sizes
#   and counts (kFxAlgoHalfSize),
# - as a "case" label of a switch over an algorithm, or
# - as the algorithm argument of the algorithm look-ups, or
# - as the value of a constant named after an algorithm (kFxAlgo..., k...Algo),
# - as the value of a constant whose name ends with an algorithm's name (its
#   enumerator's without "kFxAlgo", a trailing "X2"/"V1" or a leading "St")
#   when the value is that algorithm's number (kPageTestDextal = 15), or
# - first in a table row ("{14, ...") that names the algorithm of that number,
# - as the value beside an effect unit's algorithm parameter
#   ("Fx(unit, 1), 14", "Load(Fx(0, kUnitPrmAlgorithm), 3)", "...kUnitPrmAlgorithm), 12)")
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
dirs=src
[ -d tests ] && dirs="src tests"
# shellcheck disable=SC2086
files=$(find $dirs -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) ! -path "$table" | sort)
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
# The algorithms by name ("Dextal", "DextalX2", ...) with their numbers, as
# the enumeration has them.
BEGIN {
    while ((getline line < header) > 0) { sub(/\/\/.*$/, "", line); text = text " " line }
    close(header)
    sub(/^.*enum[ \t]+FxAlgo[^{]*\{/, "", text)
    sub(/\}.*$/, "", text)
    count = split(text, items, ",")
    value = -1
    for (i = 1; i <= count; i++) {
        if (!match(items[i], /kFxAlgo[A-Za-z0-9_]+/)) continue
        e = substr(items[i], RSTART + 7, RLENGTH - 7)
        if (match(items[i], /=[ \t]*-?[0-9]+/)) { v = substr(items[i], RSTART + 1); gsub(/[ \t]/, "", v); value = v + 0 }
        else value++
        if (e == "None" || e == "Count") continue
        algos[e] = value
        k = e; if (sub(/(X2|V1)$/, "", k)) algos[k] = value
        k = e; if (sub(/^St/, "", k) && k ~ /^[A-Z]/) algos[k] = value
    }
}
function named(ident, number,    a) {
    for (a in algos) if (algos[a] == number && ident ~ ("[a-z0-9_]" a "(Algo|Algorithm)?$")) return 1
    return 0
}
function rownamed(rest, number,    a) {
    for (a in algos) if (algos[a] == number && index(rest, a)) return 1
    return 0
}
FNR == 1 { incomment = 0; algoswitch = 0 }
{
    s = strip($0)
    name = "[A-Za-z_]*[Aa]lgo[A-Za-z_0-9]*(\\(\\))?"
    lit = "[0-9]+([^0-9A-Za-z_.]|$)"
    if (match(s, name "[ \t]+(==|!=|<=|>=|<|>)[ \t]+" lit)) {
        m = substr(s, RSTART, RLENGTH)
        if (m !~ /(>=|<)[ \t]*0([^0-9]|$)/ && m !~ /(<<|>>)/ && m !~ /^[A-Za-z_0-9]*(Size|Count)/) report("algorithm compared with a number")
    } else if (match(s, "(^|[^0-9A-Za-z_])[0-9]+[ \t]+(==|!=)[ \t]+" name)) {
        report("algorithm compared with a number")
    }
    if (match(s, "(GetFxAlgo[A-Za-z]*|IsFxAlgoSelectable|GetFxPageScript|FxEditBuiltInPageScript|FxEditKeyLabel|IsFxPageKey)[ \t]*\\([ \t]*[0-9]+"))
        report("algorithm look-up by number")
    if (FILENAME != header && match(s, /(kFxAlgo[A-Z][A-Za-z0-9_]*|k[A-Za-z0-9_]*(Algo|Algorithm))[ \t]*=[ \t]*[0-9]+/) &&
        substr(s, RSTART, RLENGTH) !~ /Prm/)
        report("algorithm constant with a number")
    else if (FILENAME != header) {
        t = s
        while (match(t, /k[A-Za-z0-9_]+[ \t]*=[ \t]*[0-9]+([^0-9A-Za-z_.]|$)/)) {
            m = substr(t, RSTART, RLENGTH)
            t = substr(t, RSTART + RLENGTH)
            ident = m; sub(/[ \t]*=.*$/, "", ident)
            number = m; sub(/^[^=]*=[ \t]*/, "", number); sub(/[^0-9].*$/, "", number)
            if (named(ident, number + 0)) { report("algorithm constant with a number"); break }
        }
    }
    if (match(s, /^[ \t]*\{[ \t]*[0-9]+[ \t]*,/)) {
        number = substr(s, RSTART, RLENGTH); gsub(/[^0-9]/, "", number)
        if (rownamed(substr(s, RSTART + RLENGTH), number + 0)) report("algorithm row with a number")
    }
    if (match(s, /(Fx\([^(),]+,[ \t]*(1|kUnitPrmAlgorithm)\)|kUnitPrmAlgorithm\))\}?\)?,[ \t]*[0-9]+([^0-9A-Za-z_.]|$)/))
        report("algorithm parameter with a number")
    if (s ~ /switch[ \t]*\(.*[Aa]lgo/) algoswitch = 1
    else if (s ~ /switch[ \t]*\(/) algoswitch = 0
    if (algoswitch && s ~ /case[ \t]+[0-9]+[ \t]*:/) report("case of an algorithm by number")
}
END { if (bad) { printf "%d raw algorithm number(s); name them by FxAlgo\n", bad; exit 1 } }
' $files
