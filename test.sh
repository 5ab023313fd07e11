#!/usr/bin/env bash
# Install what is missing, check the layering, build the dev preset (ASan + UBSan), validate the content
# and run every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/check-layers.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
jobs=$(nproc)
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
if [ -x build/dev/tools/validate-content ]; then
  build/dev/tools/validate-content "$PWD/assets"
fi
ctest --test-dir build/dev --output-on-failure -j "$jobs" --timeout 300
