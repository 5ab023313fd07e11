#pragma once
// The real game booted by the play-test driver's own boot (HeadlessGame) in a temporary data folder,
// for the tests that drive the player's otter.
//
//     autoplay_test::Booted game;            // stage 1, seed 1
//     ASSERT_TRUE(game.playable) << game.error;
#include <gtest/gtest.h>

#include <string>

#include "Game/Shell/Joystick.h"
#include "Game/World/OtterBase.h"
#include "autoplay/HeadlessGame.h"
#include "engine/core/Transform.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace autoplay_test {

class Booted {
  public:
    explicit Booted(int32_t stage = 1, uint64_t seed = 1)
        : game({testing_support::Harness::AssetsDir(), folder.Root(), stage, seed}) {
        playable = game.Boot(&error) == autoplay::HeadlessGame::Booted::Playable;
    }

    eng::Vec2 PlayerAt() const { return game.Player()->GetTransform().Position().xy(); }

    testing_support::TempFolder folder;  // before the game: it outlives it
    autoplay::HeadlessGame game;
    bool playable = false;
    std::string error;
};

}  // namespace autoplay_test
