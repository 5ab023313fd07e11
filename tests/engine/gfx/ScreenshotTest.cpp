// Screenshots: the last frame written as PNG, read back with SDL_image pixel for pixel.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include "GfxTestSupport.h"
#include "support/Harness.h"

namespace {

TEST(GfxScreenshot, WritesTheLastFrameAsPng) {
    testing_support::Harness h{testing_support::Harness::Options{.mountAssets = false}};
    gfx_test::Offscreen out(32, 48);
    ASSERT_TRUE(out.opened);
    // Red fills the left half. The half-transparent blue covers only the upper part of the right
    // half, so a picture saved upside down would fail the probes below.
    out.renderer.FillRect({0, 0, 16, 48}, gfx_test::ToColor(gfx_test::kRed), {}, eng::gfx::Space::Screen);
    out.renderer.FillRect({16, 24, 16, 24}, {0, 0, 1, 0.5f}, {}, eng::gfx::Space::Screen);
    out.renderer.OnRender();

    const std::string path = h.Screenshot("shot");
    ASSERT_FALSE(path.empty());
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader picks a surface format to suit the file. RGBA32 means the bytes R, G, B, A in
    // memory on any machine, which `at` relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 32);
    EXPECT_EQ(rgba->h, 48);
    // Packs a pixel as 0xRRGGBBAA, like the colour constants, with y counted down from the top.
    // Rows are stepped by the pitch, as they may be padded.
    auto at = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    };
    EXPECT_EQ(at(4, 40), gfx_test::kRed);
    EXPECT_EQ(at(24, 40), gfx_test::kBlack) << "bottom right stays clear (y up in draw calls)";
    const uint32_t blended = at(24, 4);
    EXPECT_NEAR(static_cast<int>((blended >> 8) & 0xFF), 128, 2) << "half-transparent blue over black";
    EXPECT_EQ(blended >> 24, 0u);
    SDL_FreeSurface(rgba);

    // A renderer that was never opened has no frame to save: it must return false and give a
    // reason.
    eng::gfx::Renderer closed;
    std::string error;
    EXPECT_FALSE(closed.SaveScreenshot(path, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
