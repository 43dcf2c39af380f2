#!/usr/bin/env bash
# Runs .ci/run in small made-up repositories whose test command only says it
# ran: a line changed since .ci/format-base against .clang-format fails the
# run before the tests; a line that only the base holds does not.
set -uo pipefail
root=${1:?usage: format_check_selftest.sh <source root>}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
git() { command git -c user.name=test -c user.email=test@localhost -c commit.gpgsign=false "$@"; }

# make_repo <name>: the run, the check and the style, one source file with a
# badly formatted line, committed; that commit is the base.
make_repo() {
    local r=$scratch/$1
    mkdir -p "$r/.ci" "$r/tools" "$r/src"
    cp "$root/.ci/run" "$r/.ci/run"
    cp "$root/tools/format_check.sh" "$root/.clang-format" "$r/tools/"
    mv "$r/tools/.clang-format" "$r/"
    printf '#!/bin/sh\necho "the tests ran"\n' >"$r/tools/test.sh"
    printf '#!/bin/sh\n' >"$r/tools/deps.sh"
    chmod +x "$r/tools/test.sh" "$r/tools/deps.sh"
    printf 'int Old( int x ){return x;}\n\nint Kept()\n{\n    return 1;\n}\n' >"$r/src/a.cpp"
    git -C "$r" init -q && git -C "$r" add -A && git -C "$r" commit -qm base
    git -C "$r" rev-parse HEAD >"$r/.ci/format-base"
    git -C "$r" add -A && git -C "$r" commit -qm "format base"
    echo "$r"
}

# expect <pass|fail> <case> <repo>: .ci/run's verdict, and whether the tests ran.
expect() {
    local want=$1 what=$2 repo=$3 out rc ok
    out=$("$repo/.ci/run" 2>&1); rc=$?
    case $want in
        pass) [ $rc -eq 0 ] && grep -q "the tests ran" <<<"$out" && ok=1 || ok=0 ;;
        fail) [ $rc -ne 0 ] && ! grep -q "the tests ran" <<<"$out" && ok=1 || ok=0 ;;
    esac
    if [ $ok = 1 ]; then echo "ok: $what"; else
        echo "FAIL: $what: expected the run to $want (exit $rc)"; echo "$out"; failures=$((failures + 1))
    fi
}

# change <pass|fail> <case> <line appended to src/a.cpp> <commit|keep>
change() {
    local r
    r=$(make_repo "repo$((++repos))")
    printf '%s\n' "$3" >>"$r/src/a.cpp"
    if [ "$4" = commit ]; then git -C "$r" commit -qam change; fi
    expect "$1" "$2" "$r"
}
repos=0
change pass "formatted lines after the base (the base's own stay as they are)" $'int New(int x)\n{\n    return x;\n}' commit
change fail "a badly formatted line after the base" 'int New( int x ){return x;}' commit
change fail "a badly formatted line not committed yet" 'int New( int x ){return x;}' keep

r=$(make_repo nobase)
echo 0123456789012345678901234567890123456789 >"$r/.ci/format-base"
git -C "$r" commit -qam "a base not in the history"
expect fail "a base commit the clone does not hold" "$r"

[ $failures -eq 0 ]
