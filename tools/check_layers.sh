#!/usr/bin/env bash
# Checks the tree and the include lines of src/ against src/layers.txt:
# - every layer is one folder of src/ (with everything below it), no layer's
#   folder lies inside another's, and every source file under src/ lies in
#   exactly one layer's folder;
# - a file may include files of its own layer and of earlier layers only: an
#   include in quotes is looked up as the compiler does, beside the including
#   file first ("../" included) and then under src/, one in angle brackets
#   under src/ (a system header names no file there); no file of src/
#   includes one outside it;
# - only the operating-system layer may include the toolkit, cairo, GLib/GIO,
#   libpng, ALSA, X11 or POSIX headers (those of POSIX and the C library
#   beyond standard C and C++: <unistd.h>, <pthread.h>, <sys/...>, ...), or
#   call the POSIX functions that <ctime> declares (clock_gettime,
#   localtime_r, nanosleep, ...);
# - in a layer marked "leaves", each sub-folder of the layer's folder is a
#   leaf: a file in one leaf (or directly in the layer's folder) includes no
#   file of another leaf of that layer, however the include names it.
# Prints each offending file or line and exits with 1 when there is one.
#
# check_layers.sh [source root]   (default: the folder above this script)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

files=$(find src -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' -o -name '*.inc' \) | sort)
[ -n "$files" ] || { echo "no sources under $root/src"; exit 1; }

# Every file of src/, for the includes that name one.
known=$(mktemp)
trap 'rm -f "$known"' EXIT
find src -type f >"$known"

# The file an include line names, for both rules below.
resolve='
# The path without "." and "name/.." steps.
function normalised(path,    part, k, i, m, out, result) {
    k = split(path, part, "/"); m = 0
    for (i = 1; i <= k; i++) {
        if (part[i] == "" || part[i] == ".") continue
        if (part[i] == ".." && m > 0 && out[m] != "..") { m--; continue }
        out[++m] = part[i]
    }
    result = ""
    for (i = 1; i <= m; i++) result = result (i > 1 ? "/" : "") out[i]
    return result
}
function is_file(path,    line) {
    if (!(path in exists)) {
        if (!known_read) { while ((getline line < known) > 0) exists[line] = 1; known_read = 1 }
        # A file of src/ is in the list; one elsewhere is asked for.
        if (!(path in exists)) exists[path] = index(path, "src/") != 1 && system("test -f \"" path "\"") == 0
    }
    return exists[path]
}
# The source file an include line of FILENAME reaches ("" for none, as for a
# system header): quotes look beside the including file, then under src/;
# angle brackets under src/ only.
function included_file(line,    inc, dir, t) {
    inc = line; sub(/^[^"<]*["<]/, "", inc); sub(/[">].*$/, "", inc)
    if (line ~ /^[ \t]*#[ \t]*include[ \t]*"/) {
        dir = FILENAME; sub(/\/[^\/]*$/, "", dir)
        t = normalised(dir "/" inc)
        if (is_file(t)) return t
    }
    t = normalised("src/" inc)
    return is_file(t) ? t : ""
}
'

# shellcheck disable=SC2086
awk -v layers=src/layers.txt -v known="$known" "$resolve"'
function inside(path, folder) { return path == folder || index(path, folder "/") == 1 }
function layer_of(path,    dir, i, found) {
    dir = path; sub(/\/[^\/]*$/, "", dir); sub(/^src\/?/, "", dir)
    found = 0
    for (i = 1; i <= n; i++) if (inside(dir, folder[i])) found = i
    return found
}

BEGIN {
    # The headers of POSIX and of the C library beyond standard C and C++,
    # and the header of libpng.
    system_header = "^[ \t]*#[ \t]*include[ \t]*<((sys|arpa|net|netinet|linux|asm|libpng[0-9]*)/[^>]*|" \
        "(aio|byteswap|cpio|dirent|dlfcn|endian|err|error|execinfo|fcntl|features|fmtmsg|fnmatch|ftw|glob|" \
        "grp|iconv|langinfo|libgen|malloc|mntent|monetary|mqueue|ndbm|netdb|nl_types|paths|poll|pthread|pwd|" \
        "regex|sched|search|semaphore|shadow|signal|spawn|strings|stropts|syslog|tar|termios|ucontext|ulimit|" \
        "unistd|utime|utmpx|wordexp|png|pngconf)\\.h)>"
    # The POSIX functions of <ctime>, which a standard header declares.
    posix_call = "(^|[^A-Za-z0-9_])(clock_getres|clock_gettime|clock_nanosleep|clock_settime|nanosleep|" \
        "localtime_r|gmtime_r|asctime_r|ctime_r|timegm|tzset|strptime)[ \t]*\\("
    n = 0; bad = 0
    while ((getline line < layers) > 0) {
        sub(/#.*/, "", line)
        if (line ~ /^[ \t]*$/) continue
        k = split(line, f, /[ \t]+/)
        if (f[1] == "") { for (i = 1; i < k; i++) f[i] = f[i + 1]; k-- }
        if (k == 3 && f[3] == "leaves") k = 2
        if (k != 2) { printf "%s: layer %s must name exactly one folder\n", layers, f[1]; bad++; continue }
        n++; lname[n] = f[1]; folder[n] = f[2]
        if (system("test -d \"src/" f[2] "\"") != 0) { printf "%s: layer %s: no folder src/%s\n", layers, f[1], f[2]; bad++ }
    }
    if (n == 0) { print "no layers in " layers; exit 2 }
    for (i = 1; i <= n; i++) for (j = 1; j <= n; j++)
        if (i != j && inside(folder[i], folder[j])) {
            printf "%s: the folder of layer %s (%s) lies inside that of layer %s (%s)\n", layers, lname[i], folder[i], lname[j], folder[j]
            bad++
        }
}
FNR == 1 {
    mine = layer_of(FILENAME)
    if (mine == 0) { printf "%s: belongs to no layer of %s\n", FILENAME, layers; bad++ }
}
/^[ \t]*#[ \t]*include[ \t]*["<]/ {
    target = included_file($0)
    inc = $0; sub(/^[^"<]*["<]/, "", inc); sub(/[">].*$/, "", inc)
    if (target != "" && index(target, "src/") != 1) {
        printf "%s:%d: %s includes %s (%s), which lies outside src/\n", FILENAME, FNR, FILENAME, inc, target
        bad++
    }
    theirs = index(target, "src/") == 1 ? layer_of(target) : 0
    if (mine && theirs > mine) {
        printf "%s:%d: %s (layer %s) includes %s (layer %s, above it)\n", FILENAME, FNR, FILENAME, lname[mine], inc, lname[theirs]
        bad++
    }
}
/^[ \t]*#[ \t]*include[ \t]*<(gtk|gdk|cairo|glib|gio|gobject|alsa|X11)[\/.]/ || $0 ~ system_header {
    if (mine && lname[mine] != "os") {
        printf "%s:%d: only the os layer may include %s\n", FILENAME, FNR, $0
        bad++
    }
}
mine && lname[mine] != "os" {
    code = $0; sub(/\/\/.*/, "", code)
    if (match(code, posix_call)) {
        call = substr(code, RSTART, RLENGTH); sub(/^[^a-z]*/, "", call); sub(/[ \t]*\($/, "", call)
        printf "%s:%d: only the os layer may call %s (POSIX): %s\n", FILENAME, FNR, call, $0
        bad++
    }
}
END { if (bad) { printf "%d problem(s) against the layer order\n", bad; exit 1 } }
' $files

# The leaves rule.  Leaves named in pending_leaves (none now) may still
# include other leaves and be included by them while what they share moves
# to the kit.
pending_leaves=""
# shellcheck disable=SC2086
awk -v layers=src/layers.txt -v known="$known" -v pending="$pending_leaves" "$resolve"'
BEGIN {
    n = 0; bad = 0
    while ((getline line < layers) > 0) {
        sub(/#.*/, "", line)
        k = split(line, f, /[ \t]+/)
        if (f[1] == "") { for (i = 1; i < k; i++) f[i] = f[i + 1]; k-- }
        if (k == 3 && f[3] == "leaves") { n++; lname[n] = f[1]; folder[n] = "src/" f[2] }
    }
    split(pending, p, /[ \t]+/); for (i in p) skip[p[i]] = 1
}
# The leaf of path in a leaves layer ("" directly in the folder of the layer,
# "-" outside every leaves layer); sets layer to the index of the layer.
function leaf_of(path,    i, rest) {
    for (i = 1; i <= n; i++) if (index(path, folder[i] "/") == 1) {
        layer = i; rest = substr(path, length(folder[i]) + 2)
        return index(rest, "/") ? substr(rest, 1, index(rest, "/") - 1) : ""
    }
    layer = 0; return "-"
}
FNR == 1 { mine = leaf_of(FILENAME); mylayer = layer }
mine != "-" && /^[ \t]*#[ \t]*include[ \t]*["<]/ {
    target = included_file($0)
    if (target == "") next
    inc = $0; sub(/^[^"<]*["<]/, "", inc); sub(/[">].*$/, "", inc)
    theirs = leaf_of(target)
    if (layer != mylayer || theirs == mine || (mine in skip) || (theirs in skip)) next
    printf "%s:%d: leaf %s of layer %s includes %s (leaf %s)\n", FILENAME, FNR, \
        (mine == "" ? "(top)" : mine), lname[mylayer], inc, (theirs == "" ? "(top)" : theirs)
    bad++
}
END { if (bad) { printf "%d include(s) between the leaves of a layer\n", bad; exit 1 } }
' $files
