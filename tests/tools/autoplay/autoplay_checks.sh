# What the driver's shell tests share; sourced after `set -uo pipefail`. Gives a scratch folder $work
# (removed on exit), `check DESCRIPTION COMMAND...` (counts the command's outcome, prints a failure) and
# `finish` (the tally; the script's status is whether every check passed).
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failures=0
check() {  # check DESCRIPTION COMMAND...
  local what="$1"
  shift
  if "$@"; then passed=$((passed + 1)); else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
finish() {
  echo "$passed checks passed, $failures failed"
  test $failures -eq 0
}
