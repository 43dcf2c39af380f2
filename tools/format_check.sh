#!/usr/bin/env bash
# Checks that the C and C++ lines changed since the commit named in
# .ci/format-base (the code's state when the check came in) follow
# .clang-format: git clang-format formats those lines only, and any change it
# would make fails the check and is printed as a diff.  Lines nobody changed
# since keep their form, so the tree converges without a whole reformat.
# What is not committed yet counts as changed.  A hand-made data table that
# the formatter would mangle goes between "// clang-format off" and
# "// clang-format on".
#
# format_check.sh [source root]   (default: the folder above this script)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
"$root/tools/deps.sh"
cd "$root"
if ! git rev-parse --verify -q HEAD >/dev/null; then
  echo "format check: not a git checkout, nothing checked"
  exit 0
fi
base=$(tr -d '[:space:]' <.ci/format-base)
if ! git rev-parse --verify -q "$base^{commit}" >/dev/null; then
  echo "format check: the base commit $base of .ci/format-base is not in this clone" >&2
  exit 1
fi
diff=$(git clang-format --diff "$base" -- 2>&1) || true
case $diff in
  *"diff --git"*)
    echo "$diff"
    echo "format check: FAILED: lines changed since ${base:0:12} differ from .clang-format (git clang-format $base fixes them)" >&2
    exit 1 ;;
  *"no modified files"* | *"did not modify"*)
    echo "format check: the lines changed since ${base:0:12} follow .clang-format" ;;
  *)
    echo "$diff" >&2
    echo "format check: FAILED: git clang-format gave no verdict" >&2
    exit 1 ;;
esac
