#!/usr/bin/env bash
# The play-test driver as a script runs it: a short run of stage 1 on the virtual clock exits 0 with one
# key=value line per game minute; --data-dir keeps the game's folder and is never reused over a save;
# bad options exit 64 with the reason and the usage line.
# Usage: autoplay_short_run_test.sh AUTOPLAY_BINARY
set -uo pipefail
autoplay="$1"
. "$(dirname "$0")/autoplay_checks.sh"
line_format='^t=[0-9]+ stage=[0-9]+ money=-?[0-9]+ open=[0-9]+ served=[0-9]+ fps=[0-9]+( [a-z]+=[^ =]+)*$'

# Two game minutes of stage 1: exit 0, two report lines at t=60 and t=120, nothing else on stdout.
"$autoplay" --stage 1 --minutes 2 --seed 1 > "$work/out" 2> "$work/err"
rc=$?
check "a short run exits 0 (got $rc: $(cat "$work/out" "$work/err"))" test $rc -eq 0
check "two lines, one a game minute (got $(wc -l < "$work/out"))" test "$(wc -l < "$work/out")" -eq 2
bad_lines="$(grep -Evc "$line_format" "$work/out")"
check "every line is key=value pairs starting t stage money open served fps (got: $(cat "$work/out"))" \
  test "$bad_lines" -eq 0
check "the lines come at t=60 and t=120" test "$(grep -oE '^t=[0-9]+' "$work/out" | tr '\n' ' ')" = "t=60 t=120 "
check "every line is on stage 1" test "$(grep -c ' stage=1 ' "$work/out")" -eq 2
check "no rule broke" bash -c "! grep -q 'invariant broken' '$work/out'"

# --data-dir: the folder is made and kept with the game's log; a folder holding a save is refused.
"$autoplay" --stage 2 --minutes 0.1 --data-dir "$work/data" > "$work/out" 2> "$work/err"
rc=$?
check "a run on stage 2 in a given folder exits 0 (got $rc: $(cat "$work/err"))" test $rc -eq 0
check "a run that ends between minutes reports its end (got: $(cat "$work/out"))" grep -qE '^t=6 stage=2 ' "$work/out"
check "the given folder keeps the game's log" test -s "$work/data/otter-shop.log"
check "the given folder keeps the save" test -s "$work/data/Master.dat"
cp "$work/data/Master.dat" "$work/save.before"
"$autoplay" --minutes 0.1 --data-dir "$work/data" > "$work/out" 2> "$work/err"
rc=$?
check "a folder holding a save is refused with 64 (got $rc)" test $rc -eq 64
check "the refusal says why (got: $(cat "$work/err"))" grep -q "already holds a save" "$work/err"
check "the save is left alone" cmp -s "$work/data/Master.dat" "$work/save.before"

# Bad options: the reason and the usage line on stderr, nothing on stdout, exit 64.
bad_option() {  # bad_option DESCRIPTION EXPECTED_TEXT ARGS...
  local what="$1" expected="$2"
  shift 2
  "$autoplay" "$@" > "$work/out" 2> "$work/err"
  local rc=$?
  check "$what: exit 64 (got $rc)" test $rc -eq 64
  check "$what: says '$expected' (got: $(cat "$work/err"))" grep -qF -- "$expected" "$work/err"
  check "$what: prints the usage line" grep -q '^usage: autoplay \[--stage N\]' "$work/err"
  check "$what: nothing on stdout" test ! -s "$work/out"
}
bad_option "no minutes" "--minutes needs a number > 0" --minutes 0
bad_option "an unknown option" "unknown option '--fast'" --fast
bad_option "a value missing" "--seed needs a value" --seed
bad_option "a stage the game lacks" "the game has no stage 9" --stage 9 --minutes 1

# A stage aimed for that does not arrive in time: exit 3, saying so.
"$autoplay" --minutes 0.25 --until-stage 2 > "$work/out" 2> "$work/err"
rc=$?
check "a stage not reached in time exits 3 (got $rc)" test $rc -eq 3
check "and says so (got: $(cat "$work/err"))" grep -q "stage 2 did not arrive within 0.25 game minutes" "$work/err"

"$autoplay" --help > "$work/out"
check "--help exits 0" test $? -eq 0
check "--help describes --wait-limit" grep -q -- "--wait-limit SECONDS" "$work/out"

finish
