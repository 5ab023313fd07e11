#!/usr/bin/env bash
# The executable as a newcomer meets it: --help describes every option and the README's table lists the
# same ones; without a display a window run says so in one line naming --headless and exits 1; a headless
# run works and keeps its data in the game's folder (~/.local/share/Quilmar/OtterShop/ by default).
# Usage: app_command_line_test.sh OTTER_SHOP_BINARY REPO_ROOT
set -uo pipefail
game="$1"
repo="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failures=0
check() {  # check DESCRIPTION COMMAND...
  local what="$1"
  shift
  if "$@"; then passed=$((passed + 1)); else echo "FAIL: $what"; failures=$((failures + 1)); fi
}

# --help: exit 0, every option with a description, the console key and the focus pause.
help="$("$game" --help)"
check "--help exits 0" test $? -eq 0
help_options="$(grep -oE '^ +(-h, )?--[a-z-]+' <<< "$help" | grep -oE -- '--[a-z-]+' | sort -u)"
readme_options="$(grep -E '^\| `--' "$repo/README.md" | grep -oE -- '`--[a-z-]+' | tr -d '`' | sort -u)"
check "--help lists options" test -n "$help_options"
check "README's options table ($(echo $readme_options)) matches --help ($(echo $help_options))" \
  test "$help_options" = "$readme_options"
while read -r option; do
  check "--help describes $option" grep -qE -- "^ +(-h, )?$option( [A-Z]+)? +[a-z]" <<< "$help"
done <<< "$help_options"
check "--help names the console key" grep -q "F1" <<< "$help"
check "--help says losing focus pauses" grep -qi "pauses" <<< "$help"

# No display: one line on stderr naming --headless, nothing on stdout, exit 1.
no_display() {  # no_display DESCRIPTION ENV...
  local what="$1"
  shift
  local out err rc
  out="$(env "$@" "$game" --assets "$repo/assets" --frames 1 --data-dir "$work/d" 2> "$work/err")"
  rc=$?
  err="$(cat "$work/err")"
  check "$what: exit 1 (got $rc)" test $rc -eq 1
  check "$what: one line on stderr (got: $err)" test "$(wc -l < "$work/err")" -eq 1
  check "$what: the line names --headless (got: $err)" grep -q -- "--headless" <<< "$err"
  check "$what: nothing on stdout (got: $out)" test -z "$out"
}
no_display "no DISPLAY nor WAYLAND_DISPLAY" -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
no_display "SDL_VIDEODRIVER=dummy" DISPLAY=:0 SDL_VIDEODRIVER=dummy
no_display "SDL_VIDEODRIVER=x11 without DISPLAY" -u DISPLAY SDL_VIDEODRIVER=x11

# A wrong option: a reason and the usage, exit 2.
"$game" --frames many > /dev/null 2> "$work/err"
check "a bad value exits 2" test $? -eq 2
check "a bad value is named" grep -q "many" "$work/err"

# Headless with the default data folder: it runs and logs into ~/.local/share/Quilmar/OtterShop/.
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME -u OTTER_SHOP_DATA_DIR HOME="$work/home" SDL_AUDIODRIVER=dummy \
  "$game" --assets "$repo/assets" --headless --frames 3 > "$work/out" 2>&1
rc=$?
check "a headless run exits 0 (got $rc: $(cat "$work/out"))" test $rc -eq 0
check "it logs into the default data folder" test -s "$work/home/.local/share/Quilmar/OtterShop/otter-shop.log"

echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
