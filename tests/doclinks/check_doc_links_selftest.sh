#!/usr/bin/env bash
# Runs tools/check_doc_links.sh on small made-up trees: it must accept links
# that resolve and refuse each kind of broken link it is there to catch.
set -uo pipefail
check=${1:?usage: check_doc_links_selftest.sh <path of check_doc_links.sh>}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# make_tree <name>: a README linking the guide, a guide with a heading and a picture.
make_tree() {
    local t=$scratch/$1
    mkdir -p "$t/docs/guide" "$t/tests/golden"
    printf 'P' >"$t/tests/golden/shot.png"
    printf '# Tool\n\nSee the [guide](docs/guide/README.md#the-screens) and <https://example.org>.\n' >"$t/README.md"
    printf '# Guide\n\n## The screens\n\n![shot](../../tests/golden/shot.png)\n[top](#guide) `[code](nowhere.md)`\n' \
        >"$t/docs/guide/README.md"
    echo "$t"
}

# expect <accept|refuse> <case> <tree>
expect() {
    local want=$1 what=$2 tree=$3 out rc
    out=$("$check" "$tree" 2>&1); rc=$?
    if { [ "$want" = accept ] && [ $rc -ne 0 ]; } || { [ "$want" = refuse ] && [ $rc -eq 0 ]; }; then
        echo "FAIL: $what: expected the check to $want it (exit $rc)"; echo "$out"; failures=$((failures + 1))
    else
        echo "ok: $what"
    fi
}

expect accept "links, a picture and anchors that resolve" "$(make_tree good)"

t=$(make_tree missing)
rm "$t/tests/golden/shot.png"
expect refuse "a picture that is gone" "$t"

t=$(make_tree file)
printf '[notes](../development.md)\n' >>"$t/docs/guide/README.md"
expect refuse "a link to a file that is not there" "$t"

t=$(make_tree anchor)
sed -i 's/## The screens/## Screens/' "$t/docs/guide/README.md"
expect refuse "an anchor no heading gives" "$t"

t=$(make_tree local)
printf '[up](#no-such-part)\n' >>"$t/docs/guide/README.md"
expect refuse "an anchor into the same file that no heading gives" "$t"

exit $((failures > 0))
