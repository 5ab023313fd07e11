#!/usr/bin/env bash
# The play-test driver clears stage 1 into stage 2 by itself, through the game's screens, played on the
# virtual clock until stage 2 arrives: from a fresh save (about 38 game minutes), or from stage 1 with
# every facility open and every one-time upgrade bought (a save partway through the stage, written
# through the game's own save owner). The player opens the facilities, buys every food level in the
# upgrade popup, taps the next-stage button once its red dot is on and the popup's move button; every
# invariant holds on both stages and across the move (among them: no rack that customers wait at stays
# empty for ten minutes while nobody takes from it). From a fresh save the first-play guidance runs: the
# player reads its lines and does what its steps ask in the course of play, and the guidance ends; when
# the grill display opens tutorial 1 runs, and the player taps through its lines and its highlighted
# next-stage button.
# Usage: autoplay_stage_clear_test.sh AUTOPLAY_BINARY fresh|bought
set -uo pipefail
autoplay="$1"
start="$2"
. "$(dirname "$0")/autoplay_checks.sh"

"$autoplay" --stage 1 --start "$start" --until-stage 2 --minutes 60 --seed 1 > "$work/out" 2> "$work/err"
rc=$?
check "the run exits 0 once stage 2 has arrived (got $rc: $(tail -n 3 "$work/out") $(cat "$work/err"))" test $rc -eq 0
check "no rule broke" bash -c "! grep -q 'invariant broken' '$work/out'"
check "the move is told once (got: $(grep -c 'cleared' "$work/out"))" \
  test "$(grep -cE '^stage 1 cleared at t=[0-9]+$' "$work/out")" -eq 1
sed -n '/^stage 1 cleared/q;p' "$work/out" > "$work/before"
sed -n '/^stage 1 cleared/,$p' "$work/out" | tail -n +2 > "$work/after"
check "minute lines come before the move, all on stage 1" \
  bash -c "grep -q '^t=' '$work/before' && ! grep '^t=' '$work/before' | grep -v ' stage=1 '"
check "lines come after it, all on stage 2 (got: $(cat "$work/after"))" \
  bash -c "test -s '$work/after' && ! grep -v ' stage=2 ' '$work/after'"
last="$(tail -n 1 "$work/out")"
check "the last line is stage 2's start, its seed money and nothing else (got: $last)" \
  grep -qE '^t=[0-9]+ stage=2 money=500 open=0 ' <<< "$last"
if [ "$start" = fresh ]; then
  check "the first-play guidance ran through its twelve steps and ended, once (got: $(grep guidance "$work/out"))" \
    test "$(grep -cE '^guidance ended at t=[0-9]+$' "$work/out")" -eq 1
  check "the last line counts twelve guidance steps (got: $last)" grep -qE ' navi=12 ' <<< "$last"
  started="$(grep -cE '^tutorial 1 started at t=[0-9]+$' "$work/out")"
  ended="$(grep -cE '^tutorial 1 ended at t=[0-9]+$' "$work/out")"
  check "tutorial 1 ran once, when the grill display opened, and ended (got: $(grep tutorial "$work/out"))" \
    test "$started" -eq 1 -a "$ended" -eq 1
fi
check "every food of stage 1 was levelled to its highest level, 4 x 19 levels (got: $last)" \
  grep -qE ' levels=76 ' <<< "$last"

finish
