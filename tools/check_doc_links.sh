#!/usr/bin/env bash
# Checks that every link of README.md and of the Markdown files under docs/
# resolves: a relative link names a file or folder of the tree (pictures
# too), and a link with #anchor names a heading of that file (GitHub's
# anchors: lower case, punctuation dropped, blanks as hyphens).  Links to
# web addresses are not followed.  Prints each broken link with its file and
# line and exits with 1 when there is one.
#
# check_doc_links.sh [source root]   (default: the folder above this script)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
command -v python3 >/dev/null || "$(dirname "$0")/deps.sh" python3
cd "$root"
python3 - <<'PY'
import os, re, sys

def anchors(path):
    found, seen = set(), {}
    in_code = False
    for line in open(path, encoding="utf-8"):
        if line.startswith("```"):
            in_code = not in_code
            continue
        m = None if in_code else re.match(r"#{1,6}\s+(.*?)\s*#*\s*$", line)
        if not m:
            continue
        slug = re.sub(r"[^\w\- ]", "", m.group(1).strip().lower()).replace(" ", "-")
        n = seen.get(slug, 0)
        seen[slug] = n + 1
        found.add(slug if n == 0 else "%s-%d" % (slug, n))
    return found

files = ["README.md"] if os.path.isfile("README.md") else []
for base, _, names in os.walk("docs"):
    files += [os.path.join(base, n) for n in sorted(names) if n.endswith(".md")]
if not files:
    sys.exit("no README.md and no docs/*.md under " + os.getcwd())

broken = 0
link = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
for path in files:
    in_code = False
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        if line.startswith("```"):
            in_code = not in_code
        if in_code:
            continue
        for target in link.findall(re.sub(r"`[^`]*`", "", line)):
            if re.match(r"[a-z][a-z0-9+.-]*:", target):
                continue  # a web address or mail
            name, _, anchor = target.partition("#")
            goal = os.path.normpath(os.path.join(os.path.dirname(path), name)) if name else path
            why = None
            if not os.path.exists(goal):
                why = "no such file"
            elif anchor and goal.endswith(".md") and anchor not in anchors(goal):
                why = "no such heading"
            if why:
                print("%s:%d: %s (%s)" % (path, number, target, why))
                broken += 1
sys.exit(1 if broken else 0)
PY
