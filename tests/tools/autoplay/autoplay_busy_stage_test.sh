#!/usr/bin/env bash
# The play-test driver on a busy stage: stage 1 with everything bought (every facility open, every worker
# hired) for four game minutes on the virtual clock, the shortest run in which, on the fixed seed, the
# stations cook and one breaks down, a transport worker naps, and the ad vehicle comes (after 180 s) and
# goes (its offer answered on the popup, or 30 s later). The driver's own counters in its last line must
# show each of them, and the player's repairs and wakes.
# Usage: autoplay_busy_stage_test.sh AUTOPLAY_BINARY
set -uo pipefail
autoplay="$1"
. "$(dirname "$0")/autoplay_checks.sh"

"$autoplay" --stage 1 --start bought --minutes 4 --seed 1 > "$work/out" 2> "$work/err"
rc=$?
check "the busy run exits 0 (got $rc: $(cat "$work/out" "$work/err"))" test $rc -eq 0
check "no rule broke" bash -c "! grep -q 'invariant broken' '$work/out'"
check "nothing the reader cannot see (got: $(cat "$work/err"))" bash -c "! grep -q 'cannot read yet' '$work/err'"
last="$(tail -n 1 "$work/out")"
count() {  # count KEY: the value of KEY in the last line
  sed -nE "s/.* $1=([0-9]+).*/\1/p" <<< "$last"
}
at_least() {  # at_least KEY MIN
  local value
  value="$(count "$1")"
  check "$1 >= $2 in the last line (got '${value}': $last)" test "${value:-0}" -ge "$2"
}
check "the last line is at t=240 (got: $last)" grep -qE '^t=240 stage=1 ' <<< "$last"
check "every facility is open (got: $last)" grep -qE ' open=9 ' <<< "$last"
at_least cooked 1
at_least dishsold 1
at_least naps 1
at_least wakes 1
at_least breaks 1
at_least repairs 1
at_least vehiclein 1
at_least vehicleout 1

finish
