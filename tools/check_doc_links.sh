#!/usr/bin/env bash
# Checks the documentation: every link of README.md and of the Markdown files
# under docs/ resolves (a relative link names a file or folder of the tree,
# pictures too, and a link with #anchor names a heading of that file, by
# GitHub's anchors: lower case, punctuation dropped, blanks as hyphens; links
# to web addresses are not followed), and the user guide (docs/guide) is
# written for its readers: every page of it is reachable by links from its
# contents page (docs/guide/README.md), and no page names the inside of the
# program: a source path (src/..., tests/... other than the pictures under
# tests/golden it shows), a source file (.cpp, .h), a class name (a C or L
# followed by a capital, as in CHMIPane or LPane) or a code name in
# backticks (camelCase, snake_case, kName, gName, a::b, f()).  Prints each
# fault with its file and line and exits with 1 when there is one.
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

guide = os.path.join("docs", "guide")
contents = os.path.join(guide, "README.md")
in_guide = lambda path: os.path.commonpath([path, guide]) == guide

# What the guide must not name.  A picture it shows (a link to a .png of
# tests/golden) is taken out of the line before these are looked for.
golden_picture = re.compile(r"\]\(\s*<?((?:\.\./)*tests/golden/[^)\s>]+\.png)>?")
source_path = re.compile(r"(?<![\w.~/-])(?:\.\./)*(?:src|tests)/(?:[\w./-]*[\w/])?")
source_file = re.compile(r"\b[A-Za-z_][\w/-]*\.(?:cpp|cc|cxx|c|hpp|hh|h)\b")
class_name = re.compile(r"\b[CL][A-Z][A-Za-z0-9]*[a-z]{2}[A-Za-z0-9]*\b")
code_span = re.compile(r"`([^`]+)`")
code_name = re.compile(r"[A-Za-z_]\w*(?:::\w+)*(?:\(\))?")

def is_code_name(text):
    if not code_name.fullmatch(text):
        return False
    return bool(re.search(r"[a-z][A-Z]|::|\(\)", text) or re.match(r"[kg][A-Z]", text)
                or ("_" in text and re.search(r"[a-z]", text)))

def inside_names(line):
    """What a guide line names of the program's inside."""
    found = []
    text = golden_picture.sub("](picture)", line)
    found += ["source path " + m.group(0) for m in source_path.finditer(text)]
    found += ["source file " + m.group(0) for m in source_file.finditer(text)]
    found += ["class name " + m.group(0) for m in class_name.finditer(text)]
    found += ["code name `%s`" % s for s in code_span.findall(text) if is_code_name(s.strip())]
    return found

broken = 0
link = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
guide_links = {}  # guide page -> the guide pages it links
for path in files:
    in_code = False
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        if in_guide(path):
            for what in inside_names(line):
                print("%s:%d: %s (the guide names no source, class or code)" % (path, number, what))
                broken += 1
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
            elif in_guide(path) and goal.endswith(".md") and in_guide(goal):
                guide_links.setdefault(path, set()).add(goal)

pages = [p for p in files if in_guide(p)]
if pages:
    reached, todo = set(), [contents] if contents in pages else []
    while todo:
        page = todo.pop()
        if page not in reached:
            reached.add(page)
            todo += guide_links.get(page, ())
    if contents not in pages:
        print("%s: missing (the guide's contents page)" % contents)
        broken += 1
    for page in pages:
        if page not in reached and page != contents:
            print("%s: not reachable from the contents page %s" % (page, contents))
            broken += 1
sys.exit(1 if broken else 0)
PY
