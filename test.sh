#!/usr/bin/env bash
# Install what is missing, check the layering and the formatting, build the dev preset (ASan + UBSan), validate the content
# and run every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/check-layers.sh
./scripts/check-format.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
jobs=$(nproc)
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
build/dev/tools/validate-content "$PWD/assets"
ctest --test-dir build/dev --output-on-failure -j "$jobs" --timeout 300
