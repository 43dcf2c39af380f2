#!/usr/bin/env bash
# Runs tools/check_doc_links.sh on small made-up trees: it must accept links
# that resolve and refuse each kind of broken link it is there to catch.
set -uo pipefail
check=${1:?usage: check_doc_links_selftest.sh <path of check_doc_links.sh>}
# shellcheck source=../support/check_selftest.sh
source "$(dirname "$0")/../support/check_selftest.sh"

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
