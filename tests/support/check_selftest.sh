# The frame of a check's self-test, sourced by it after `check` names the
# check under test: a scratch folder removed at exit, a failure count and
# expect, which runs the check on a made-up tree.

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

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
