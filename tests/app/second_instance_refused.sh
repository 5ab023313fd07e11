#!/bin/sh
# A second game on a data folder that is in use stops at once, says why, and writes nothing there.
# The folder is held by flock(1) on the game's lock file, as a running game holds it.
# Usage: second_instance_refused.sh path/to/otter-shop
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

status=0
flock "$dir/otter-shop.lock" "$game" --headless --fast --frames 1 --data-dir "$dir" 2>"$dir/stderr" || status=$?
if [ "$status" -ne 1 ]; then
    echo "expected exit status 1, got $status"; cat "$dir/stderr"; exit 1
fi
if ! grep -q "the data folder $dir is in use by another process" "$dir/stderr" ||
   ! grep -q "Only one Otter Shop can use a data folder at a time" "$dir/stderr"; then
    echo "stderr does not say that the folder is in use:"; cat "$dir/stderr"; exit 1
fi
left=$(ls "$dir" | grep -v -e '^otter-shop.lock$' -e '^stderr$' || true)
if [ -n "$left" ]; then
    echo "the refused game left files behind: $left"; exit 1
fi
