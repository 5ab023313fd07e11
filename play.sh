#!/usr/bin/env bash
# Build (release) and run the game. Arguments go to otter-shop, e.g. ./play.sh --headless --frames 120
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target otter-shop
exec ./build/release/app/otter-shop --assets "$PWD/assets" "$@"
