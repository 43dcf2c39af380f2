#!/usr/bin/env bash
# Runs tools/check_doc_links.sh on small made-up trees: it must accept links
# that resolve and a guide written for its readers, and refuse each kind of
# broken link and each thing the guide must not name or leave out.
set -uo pipefail
check=${1:?usage: check_doc_links_selftest.sh <path of check_doc_links.sh>}
# shellcheck source=../support/check_selftest.sh
source "$(dirname "$0")/../support/check_selftest.sh"

# make_tree <name>: a README linking the guide, a guide contents page with a
# heading, a picture and a page it links, which links a page of its own.
make_tree() {
    local t=$scratch/$1
    mkdir -p "$t/docs/guide" "$t/tests/golden/screens"
    printf 'P' >"$t/tests/golden/screens/shot.png"
    printf '# Tool\n\nSee the [guide](docs/guide/README.md#the-screens) and <https://example.org>.\n' >"$t/README.md"
    printf '# Guide\n\n## The screens\n\n![shot](../../tests/golden/screens/shot.png)\n[top](#guide) `[code](nowhere.md)`\n' \
        >"$t/docs/guide/README.md"
    printf -- '- [Scenes](scenes.md)\n' >>"$t/docs/guide/README.md"
    printf '# Scenes\n\nPress SCENE; the LCD shows "SCENE".  See [effects](effects.md).\n' >"$t/docs/guide/scenes.md"
    printf '# Effects\n\nEFFECTS/GEQ, F8 `EDIT FX4`, LFOs, LCDs, CLEAR, Lumbo, `ONLINE`, `YUBO_RESOURCE_DIR`.\n' \
        >"$t/docs/guide/effects.md"
    echo "$t"
}

expect accept "links, pictures, anchors and guide pages that resolve" "$(make_tree good)"

t=$(make_tree notes)
printf '# Notes\n\n`CHMIPane` in src/console/hmi/pane/HMIPane.cpp, tests/support/Fake.h.\n' >"$t/docs/development.md"
printf -- '- [notes](docs/development.md)\n' >>"$t/README.md"
expect accept "source paths and class names outside the guide" "$t"

t=$(make_tree missing)
rm "$t/tests/golden/screens/shot.png"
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

# What the guide must not name, each on a page of its own.
while IFS='|' read -r what text; do
    t=$(make_tree "inside-$(echo "$what" | tr -c 'a-z' '-')")
    mkdir -p "$t/src/console" && printf 'P' >"$t/src/console/rack.png"  # the link itself resolves
    printf '%s\n' "$text" >>"$t/docs/guide/effects.md"
    expect refuse "the guide naming $what" "$t"
done <<'CASES'
a source folder|The rack lives in src/console/screens/fx.
a test file that is no picture|As tests/console/RackTest proves.
a picture link into the sources|![rack](../../src/console/rack.png)
a source file|The pages come from FxPageTable.cpp.
a header|See LCDWindow.h for the keys.
a C class|The popup is a CHMIPane of its own.
an L class|Drawn by LPane.
a code name in backticks|Recalled through `LoadScene`.
a member in backticks|Then `gOpenRackTab` opens it.
a snake-case name in backticks|The fuzz target `link_lib_receive`.
CASES

t=$(make_tree orphan)
printf '# Alone\n\nNo page links here.\n' >"$t/docs/guide/alone.md"
expect refuse "a guide page no link from the contents page reaches" "$t"

t=$(make_tree broken-chain)
sed -i 's/See \[effects\](effects.md)\.//' "$t/docs/guide/scenes.md"
printf '[Effects](guide/effects.md)\n' >"$t/docs/development.md"
printf -- '- [notes](docs/development.md)\n' >>"$t/README.md"
expect refuse "a guide page linked only from outside the guide" "$t"

t=$(make_tree no-contents)
rm "$t/docs/guide/README.md"
sed -i 's|docs/guide/README.md#the-screens|docs/guide/scenes.md|' "$t/README.md"
expect refuse "a guide without its contents page" "$t"

exit $((failures > 0))
