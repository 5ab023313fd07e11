#!/usr/bin/env bash
# A signal to a headless game in the middle of a --seconds run ends it as closing the window does: the
# log says which signal, the save is written after that, the exit status is 0 and it ends long before
# its limit. Started with & from this script, the game inherits SIGINT ignored; it takes it all the same.
# Usage: quit_signal_saves.sh OTTER_SHOP_BINARY REPO_ROOT TERM|INT
set -uo pipefail
game="$1"
repo="$(cd "$2" && pwd)"
signal="$3"
work="$(mktemp -d)"
data="$work/data"
log="$data/otter-shop.log"
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2> /dev/null; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

"$game" --assets "$repo/assets" --headless --seconds 30 --data-dir "$data" > "$work/out" 2>&1 &
pid=$!
# Generous waits in steps of 0.1 s: 60 s for the stage to arrive, 20 s for the exit.
for _ in $(seq 600); do
  grep -qsF "InGameTycoon: stage 'InGame1_1' arrived" "$log" && break
  kill -0 "$pid" 2> /dev/null || break
  sleep 0.1
done
grep -qsF "InGameTycoon: stage 'InGame1_1' arrived" "$log" || fail "the stage arrives: $(cat "$work/out")"
kill -"$signal" "$pid"
for _ in $(seq 200); do
  kill -0 "$pid" 2> /dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2> /dev/null; then
  fail "the game still runs 20 s after SIG$signal"
  kill -KILL "$pid"
fi
wait "$pid"
rc=$?
pid=
[ $rc -eq 0 ] || fail "the game exits 0 after SIG$signal (got $rc): $(cat "$work/out")"

quit_line=$(grep -nF "Quitting (SIG$signal received): going to the background first" "$log" | cut -d: -f1)
save_line=$(grep -nF "progress saved on going to the background" "$log" | tail -n 1 | cut -d: -f1)
if [ -z "$quit_line" ] || [ -z "$save_line" ] || [ "$save_line" -le "$quit_line" ]; then
  fail "SIG$signal quits through the background, which saves (quit at line '$quit_line', save at '$save_line')"
fi
if grep -qF -- "--seconds limit" "$log"; then fail "the run went on to its --seconds limit"; fi
[ -s "$data/Master.dat" ] || fail "Master.dat is written"

[ $failures -eq 0 ] && echo "passed"
[ $failures -eq 0 ]
