#!/usr/bin/env bash
# Checks that each fact of src/ is named once: no constant name k... is
# defined twice with the same value, whether as a const/constexpr variable
# (at any scope, several declarators to a statement) or as an enumerator
# with an explicit value.  A fact that several files need lives in the
# header of what it belongs to and they include it; two same-valued
# constants that mean different things carry different names.
# Values compare as written, without blanks, after a static_cast; integer
# literals compare by their value (0x4A and 74 are the same).
# Prints each name defined twice with its places and exits with 1 when
# there is one.
#
# check_constants.sh [source root]   (default: the folder above this script)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

files=$(find src -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' -o -name '*.inc' \) | sort)
[ -n "$files" ] || { echo "no sources under $root/src"; exit 1; }

# shellcheck disable=SC2086
awk '
# The line without its comments; a block comment left open sets incomment.
function strip_comments(s,    out, i, n, c, q, j) {
    out = ""; q = ""; n = length(s)
    for (i = 1; i <= n; i++) {
        c = substr(s, i, 1)
        if (q != "") {
            out = out c
            if (c == "\\") { i++; out = out substr(s, i, 1) }
            else if (c == q) q = ""
            continue
        }
        if (c == "\"" || c == "\047") { q = c; out = out c; continue }
        if (substr(s, i, 2) == "//") break
        if (substr(s, i, 2) == "/*") {
            j = index(substr(s, i + 2), "*/")
            if (j == 0) { incomment = 1; break }
            i += j + 2
            continue
        }
        out = out c
    }
    return out
}
# Splits s at the commas outside brackets into part[1..n]; returns n.
function split_top(s, part,    n, i, c, depth, q, start) {
    n = 0; depth = 0; q = ""; start = 1
    for (i = 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        if (q != "") { if (c == "\\") i++; else if (c == q) q = ""; continue }
        if (c == "\"" || c == "\047") q = c
        else if (c == "(" || c == "[" || c == "{") depth++
        else if (c == ")" || c == "]" || c == "}") depth--
        else if (c == "," && depth == 0) { part[++n] = substr(s, start, i - start); start = i + 1 }
    }
    part[++n] = substr(s, start)
    return n
}
function hexvalue(h,    v, i, d) {
    v = 0
    for (i = 1; i <= length(h); i++) {
        d = index("0123456789abcdef", tolower(substr(h, i, 1))) - 1
        v = v * 16 + d
    }
    return v
}
function normal(v,    neg) {
    gsub(/[ \t]+/, "", v)
    if (v ~ /^static_cast<[^>]*>\(.*\)$/) { sub(/^static_cast<[^>]*>\(/, "", v); sub(/\)$/, "", v) }
    neg = ""
    if (v ~ /^-/) { neg = "-"; v = substr(v, 2) }
    if (v ~ /^0[xX][0-9a-fA-F\047]+[uUlL]*$/) {
        sub(/[uUlL]+$/, "", v); gsub(/\047/, "", v)
        return neg sprintf("%.0f", hexvalue(substr(v, 3)))
    }
    if (v ~ /^[0-9][0-9\047]*[uUlL]*$/) {
        sub(/[uUlL]+$/, "", v); gsub(/\047/, "", v)
        return neg sprintf("%.0f", v + 0)
    }
    return neg v
}
function record(name, value) {
    key = name " = " normal(value)
    count[key]++
    where[key] = where[key] "\n    " FILENAME ":" stmtline
}
# A declaration statement: each declarator kName = value, kName{value} or
# kName[n] = value.
function declarators(s,    part, n, i, seg, name, rest) {
    n = split_top(s, part)
    for (i = 1; i <= n; i++) {
        seg = part[i]
        if (!match(seg, /(^|[^A-Za-z0-9_:.>])k[A-Z][A-Za-z0-9_]*[ \t]*(\[[^]]*\])?[ \t]*(=|\{)/)) continue
        rest = substr(seg, RSTART)
        sub(/^[^k]*/, "", rest)
        name = rest; sub(/[^A-Za-z0-9_].*$/, "", name)
        rest = substr(rest, length(name) + 1)
        sub(/^[ \t]*(\[[^]]*\])?[ \t]*/, "", rest)
        if (rest ~ /^==/) continue
        if (rest ~ /^=/) rest = substr(rest, 2)
        record(name, rest)
    }
}
# A line of an enum body: each enumerator kName = value.
function enumerators(s,    part, n, i, seg, name) {
    n = split_top(s, part)
    for (i = 1; i <= n; i++) {
        seg = part[i]
        if (!match(seg, /^[ \t]*k[A-Z][A-Za-z0-9_]*[ \t]*=[^=]/)) continue
        sub(/^[ \t]*/, "", seg)
        name = seg; sub(/[^A-Za-z0-9_].*$/, "", name)
        seg = substr(seg, length(name) + 1); sub(/^[ \t]*=/, "", seg)
        record(name, seg)
    }
}
FNR == 1 { incomment = 0; mode = ""; text = "" }
{
    line = $0
    if (incomment) {
        j = index(line, "*/")
        if (j == 0) next
        line = substr(line, j + 2); incomment = 0
    }
    line = strip_comments(line)
    if (line ~ /^[ \t]*#/) next
    if (mode == "enum") {
        stmtline = FNR
        j = index(line, "}")
        if (j == 0) { enumerators(line); next }
        enumerators(substr(line, 1, j - 1)); mode = ""; next
    }
    if (mode == "decl") {
        text = text " " line
        if (index(line, ";") == 0) next
        sub(/;[^;]*$/, "", text); declarators(text); mode = ""; next
    }
    if (mode == "enumhead") {
        j = index(line, "{")
        if (j == 0) next
        line = "enum " substr(line, j); mode = ""
    }
    if (line ~ /(^|[^A-Za-z0-9_])enum([^A-Za-z0-9_]|$)/) {
        j = index(line, "{")
        if (j == 0) { if (index(line, ";") == 0) mode = "enumhead"; next }
        stmtline = FNR
        rest = substr(line, j + 1)
        k = index(rest, "}")
        if (k > 0) { enumerators(substr(rest, 1, k - 1)); next }
        enumerators(rest); mode = "enum"; next
    }
    if (line ~ /(^|[^A-Za-z0-9_])const(expr)?[^A-Za-z0-9_]/ &&
        line ~ /(^|[^A-Za-z0-9_:.>])k[A-Z][A-Za-z0-9_]*[ \t]*(\[[^]]*\])?[ \t]*(=[^=]|=$|\{)/) {
        stmtline = FNR
        text = line
        sub(/^.*(^|[^A-Za-z0-9_])const(expr)?[ \t]/, "", text)
        if (index(line, ";") == 0) { mode = "decl"; next }
        sub(/;[^;]*$/, "", text); declarators(text)
    }
}
END {
    bad = 0
    for (key in count) if (count[key] > 1) {
        printf "%s is defined %d times:%s\n", key, count[key], where[key]
        bad++
    }
    if (bad) {
        printf "%d constant(s) named more than once; give each fact one definition in the header of what it belongs to, or different names where the meanings differ\n", bad
        exit 1
    }
}
' $files
