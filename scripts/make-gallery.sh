#!/usr/bin/env bash
# Regenerates docs/gallery: every screen of the game drawn headless at 540 x 960, in English, Korean and
# Japanese (the ScreenGallery tests, with their shots pointed at the folder).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev --target game_tests -j"$(nproc)"
rm -rf docs/gallery && mkdir -p docs/gallery
OTTER_SCREENSHOT_DIR="$PWD/docs/gallery" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    build/dev/tests/game_tests --gtest_filter='*ScreenGallery*' --gtest_brief=1
ls docs/gallery
