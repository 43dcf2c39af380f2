#!/usr/bin/env bash
# Checks the include lines of src/ against the layer order of src/layers.txt:
# a file may include files of its own layer and of earlier layers only, and
# only the operating-system layer may include the toolkit, cairo, GLib/GIO,
# ALSA or X11 headers.  Every file under src/ must belong to a layer.
# Prints each offending line and exits with 1 when there is one.
#
# check_layers.sh [source root]   (default: the folder above this script)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

files=$(find src -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) | sort)
[ -n "$files" ] || { echo "no sources under $root/src"; exit 1; }

# shellcheck disable=SC2086
awk -v layers=src/layers.txt '
function layer_of(path,    dir, best, bestlen, i, p, pl) {
    dir = path; sub(/\/[^\/]*$/, "", dir); sub(/^src\//, "", dir)
    if (dir == "src") dir = ""
    best = 0; bestlen = -1
    for (i = 1; i <= npat; i++) {
        p = pat[i]
        if (p ~ /\/\*\*$/) {
            pl = substr(p, 1, length(p) - 3)
            if ((dir == pl || index(dir, pl "/") == 1) && length(pl) > bestlen) { best = plyr[i]; bestlen = length(pl) }
        } else if (dir == p && length(p) + 1 > bestlen) {
            best = plyr[i]; bestlen = length(p) + 1
        }
    }
    return best
}
BEGIN {
    n = 0
    while ((getline line < layers) > 0) {
        sub(/#.*/, "", line)
        if (line ~ /^[ \t]*$/) continue
        k = split(line, f, /[ \t]+/)
        n++; lname[n] = f[1]
        for (i = 2; i <= k; i++) if (f[i] != "") { npat++; pat[npat] = f[i]; plyr[npat] = n }
    }
    if (n == 0) { print "no layers in " layers; exit 2 }
    bad = 0
}
FNR == 1 {
    mine = layer_of(FILENAME)
    if (mine == 0) { printf "%s: belongs to no layer of %s\n", FILENAME, layers; bad++ }
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
    inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
    target = "src/" inc
    if (!(target in exists)) exists[target] = (system("test -f \"" target "\"") == 0)
    if (!exists[target]) next
    theirs = layer_of(target)
    if (mine && theirs > mine) {
        printf "%s:%d: %s (layer %s) includes %s (layer %s, above it)\n", FILENAME, FNR, FILENAME, lname[mine], inc, lname[theirs]
        bad++
    }
}
/^[ \t]*#[ \t]*include[ \t]*<(gtk|gdk|cairo|glib|gio|gobject|alsa|X11)[\/.]/ {
    if (mine && lname[mine] != "os") {
        printf "%s:%d: only the os layer may include %s\n", FILENAME, FNR, $0
        bad++
    }
}
END { if (bad) { printf "%d include(s) against the layer order\n", bad; exit 1 } }
' $files
