#!/usr/bin/env bash
# A headless run to its --frames limit: the start-up reaches the game scene "InGameTycoon" with each of
# its steps logged once, the limit quits through the background (the save is written after the quit is
# logged), the exit status is 0 and Master.dat is there. A second start on the same data folder plays on
# from that save: it reads it and grants nothing a second time.
# Usage: frame_limit_quit_saves.sh OTTER_SHOP_BINARY REPO_ROOT
set -uo pipefail
game="$1"
repo="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
log="$data/otter-shop.log"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

"$game" --assets "$repo/assets" --headless --frames 600 --data-dir "$data" > "$work/out" 2>&1
rc=$?
[ $rc -eq 0 ] || fail "the run exits 0 (got $rc): $(cat "$work/out")"

steps=(
  "GameStart: asset loader ready"
  "GameRoot: start-up began"
  "GameRoot: start time "
  "GameRoot: settings asset 'Config' loaded"
  "GameRoot: settings asset 'Tables' loaded"
  "GameRoot: settings asset 'SoundPlayer' loaded"
  "GameRoot: loading cover ready"
  "GameRoot: save read (stage 1)"
  "GameRoot: game scene 'InGameTycoon' loading"
  "GameRoot: first-run grant"
  "GameRoot: systems created"
  "SceneSystem: scene 'InGameTycoon' loaded"
  "InGameTycoon: stage 'InGame1_1' arrived"
  "GameRoot: joystick bound, music on"
)
for step in "${steps[@]}"; do
  n=$(grep -cF -- "$step" "$log")
  [ "$n" -eq 1 ] || fail "'$step' is logged once (got $n)"
done

quit_line=$(grep -nF "Quitting (the --frames limit): going to the background first" "$log" | cut -d: -f1)
save_line=$(grep -nF "progress saved on going to the background" "$log" | tail -n 1 | cut -d: -f1)
if [ -z "$quit_line" ] || [ -z "$save_line" ] || [ "$save_line" -le "$quit_line" ]; then
  fail "the frame limit quits through the background, which saves (quit at line '$quit_line', save at '$save_line')"
fi
[ -s "$data/Master.dat" ] || fail "Master.dat is written"

# The next start, on the same folder: the save is read and the first-run grant stays given.
first_run_lines=$(wc -l < "$log")
"$game" --assets "$repo/assets" --headless --fast --frames 60 --data-dir "$data" > "$work/out" 2>&1
rc=$?
[ $rc -eq 0 ] || fail "the second run exits 0 (got $rc): $(cat "$work/out")"
tail -n +"$((first_run_lines + 1))" "$log" > "$work/second.log"
grep -qF "GameRoot: save read (stage 1)" "$work/second.log" || fail "the second run reads the save"
if grep -qF "first-run grant" "$work/second.log"; then fail "the second run grants the first run again"; fi

[ $failures -eq 0 ] && echo "passed"
[ $failures -eq 0 ]
