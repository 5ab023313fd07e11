#!/usr/bin/env bash
# Build (release) and run the game. Arguments go to otter-shop, e.g. ./play.sh --headless --frames 120
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
# An up-to-date build says nothing, so the game's own first line is what the player reads.
cmake --build --preset release --target otter-shop |
  { grep -v -e '^ninja: no work to do\.$' -e 'Re-checking globbed directories' || true; }
exec ./build/release/app/otter-shop --assets "$PWD/assets" "$@"
