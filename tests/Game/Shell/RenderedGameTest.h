#pragma once
// The fixture of the tests that look at what the player sees: the real game booted headless and drawn
// by an offscreen 540 x 960 software renderer, opened before the game as in the executable.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include "Game/Shell/CameraInputKit.h"
#include "engine/core/Vec.h"
#include "engine/gfx/GfxTestSupport.h"
#include "engine/gfx/Renderer.h"

namespace camera_test {

class RenderedGameTest : public testing::Test {
  protected:
    static constexpr float kOutputPerLogical = 0.5f;  // 1080 x 1920 logical px drawn into 540 x 960

    struct Rgb {
        int r, g, b;
    };

    void SetUp() override {
        eng::gfx::Renderer::Options o;
        o.offscreenWidth = 540;
        o.offscreenHeight = 960;
        std::string error;
        ASSERT_TRUE(renderer.Open(o, &error)) << error;
        game.emplace();
        ASSERT_TRUE(game->booted);
    }
    void TearDown() override {
        game.reset();
        renderer.Close();
    }

    // The colour drawn where the world point `world` shows.
    Rgb At(const eng::gfx::Image& frame, eng::Vec3 world) const {
        const eng::Vec2 screen = game->Camera()->WorldToScreenPoint({world.x, world.y});
        const uint32_t rgba = gfx_test::PixelAtScreen(frame, static_cast<int>(screen.x * kOutputPerLogical),
                                                      static_cast<int>(screen.y * kOutputPerLogical));
        return {static_cast<int>((rgba >> 24) & 0xFF), static_cast<int>((rgba >> 16) & 0xFF),
                static_cast<int>((rgba >> 8) & 0xFF)};
    }

    eng::gfx::Renderer renderer;
    std::optional<Booted> game;
};

}  // namespace camera_test
