#!/usr/bin/env bash
# Runs every test function of the test programs on its own (QtTest's "-functions" list, one
# function per run), so that a test leaning on what an earlier one left behind is caught.
# Usage: scripts/test_each_alone.sh [program ...]   (default: every build/tests/test_* program)
# The window tests run offscreen; the server tests need VESK_TEST_SERVER as scripts/test.sh sets it.
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${VESK_BUILD_DIR:-$ROOT/build}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export VESK_SOURCE_DIR="${VESK_SOURCE_DIR:-$ROOT}"

programs=("$@")
if [[ ${#programs[@]} -eq 0 ]]; then
  for p in "$BUILD"/tests/test_*; do
    [[ -x $p && -f $p ]] && programs+=("$p")
  done
fi

passed=0
failed=0
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
for program in "${programs[@]}"; do
  name="$(basename "$program")"
  if ! functions="$("$program" -functions 2>/dev/null)"; then
    echo "FAIL $name: cannot list its functions"
    failed=$((failed + 1))
    continue
  fi
  for fn in $functions; do
    fn="${fn%()}"
    if timeout 600 "$program" "$fn" >"$log" 2>&1; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
      echo "FAIL $name $fn"
      grep -E "^(FAIL|QFATAL|QWARN)|Loc:" "$log" | head -n 8 | sed 's/^/    /'
    fi
  done
done
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
