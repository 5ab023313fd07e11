// The software frame's own shortcuts, through the renderer: the background written in one clear (or a
// clear and a plain fill when there are bars) gives the pixels of the clear plus the blended fill it
// replaces, and the rectangle pieces of sliced and filled images tile without a seam at any scale.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cmath>
#include <string>
#include "GfxTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "support/Harness.h"

namespace {

using eng::gfx::Renderer;

struct Output {
    int w, h;
};
constexpr Output kOutputs[] = {{540, 960}, {600, 960}, {540, 1000}, {333, 517}};

Renderer::Options OptionsFor(Output o) {
    Renderer::Options options;
    options.offscreenWidth = o.w;
    options.offscreenHeight = o.h;
    options.clearColor = {0.1f, 0.2f, 0.3f, 1.f};
    return options;
}

TEST(GfxSoftwareFrame, TheBackgroundIsTheCameraColourOverTheClearColour) {
    testing_support::Harness h{testing_support::Harness::Options{.mountAssets = false}};
    auto* cameraObject = eng::SceneObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<eng::gfx::Camera>();
    const eng::Color colours[] = {{0.95f, 0.9f, 0.8f, 1.f}, {0.f, 0.5f, 1.f, 0.4f}};
    for (Output o : kOutputs) {
        for (eng::Color colour : colours) {
            camera->SetBackgroundColor(colour);
            Renderer renderer;
            std::string error;
            ASSERT_TRUE(renderer.Open(OptionsFor(o), &error)) << error;
            renderer.OnRender();
            eng::gfx::Image frame;
            ASSERT_TRUE(renderer.ReadFrame(frame, &error)) << error;
            renderer.Close();

            // What the renderer drew before: a clear in the clear colour, the view filled blended.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, o.w, o.h, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
            SDL_RenderSetLogicalSize(sdl, 1080, 1920);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            auto byte = [](float v) { return Uint8(std::lround(v * 255.f)); };
            SDL_SetRenderDrawColor(sdl, byte(0.1f), byte(0.2f), byte(0.3f), 255);
            SDL_RenderClear(sdl);
            SDL_SetRenderDrawColor(sdl, byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a));
            SDL_RenderFillRect(sdl, nullptr);
            SDL_RenderFlush(sdl);
            int differ = 0;
            for (int y = 0; y < o.h; ++y) {
                const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
                for (int x = 0; x < o.w; ++x) {
                    const uint8_t* p = row + x * 4;
                    const uint32_t want =
                        (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
                    differ += frame.At(x, y) != want;
                }
            }
            SDL_DestroyRenderer(sdl);
            SDL_FreeSurface(surface);
            EXPECT_EQ(differ, 0) << o.w << "x" << o.h << " camera alpha " << colour.a;
        }
    }
}

// Output pixels of a logical rect (y up), shrunk by `inset` px on every side.
struct Box {
    float x0, y0, x1, y1;
    bool Contains(int x, int y) const {
        const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
        return cx > x0 && cx < x1 && cy > y0 && cy < y1;
    }
};
Box OutputBox(Output o, const eng::gfx::Rect& r, float inset) {
    const float want = 1080.f / 1920.f, have = float(o.w) / float(o.h);
    float scale = float(o.w) / 1080.f, ox = 0, oy = 0;
    if (std::fabs(want - have) >= 0.0001f) {
        if (want > have) {
            oy = float((o.h - int(std::floor(1920.f * scale))) / 2);
        } else {
            scale = float(o.h) / 1920.f;
            ox = float((o.w - int(std::floor(1080.f * scale))) / 2);
        }
    }
    return {ox + r.x * scale + inset, oy + (1920.f - r.YMax()) * scale + inset, ox + r.XMax() * scale - inset,
            oy + (1920.f - r.y) * scale - inset};
}

// Every piece of a 9-slice, of a bar filled part-way and of an image fill (corners in the fill's own
// order) lands on whole pixels: inside, the white image shows without a gap; outside, the clear colour.
TEST(GfxSoftwareFrame, SlicedAndFilledImagesTileWithoutASeam) {
    testing_support::Harness h{testing_support::Harness::Options{.mountAssets = false}};
    auto white = gfx_test::SolidSprite(0xFFFFFFFF, 48, 48);
    white->border = {16, 16, 16, 16};
    const eng::gfx::Rect sliced{101.3f, 203.7f, 517.9f, 311.1f};
    const eng::gfx::Rect bar{77.7f, 1003.3f, 611.1f, 57.9f};
    const float barAmount = 0.37f;
    const eng::gfx::Rect shown{bar.x, bar.y, bar.w * barAmount, bar.h};
    const eng::gfx::Rect fill{650.5f, 1300.25f, 301.3f, 203.3f};  // SubmitImageFill, 0.6 of it
    const eng::gfx::Rect fillShown{fill.x, fill.y, fill.w * 0.6f, fill.h};
    for (Output o : kOutputs) {
        Renderer renderer;
        std::string error;
        Renderer::Options options = OptionsFor(o);
        options.clearColor = eng::Color::Black();
        ASSERT_TRUE(renderer.Open(options, &error)) << error;
        renderer.SubmitSlicedSprite(*white, {}, sliced, eng::Color::White(), {}, eng::gfx::Space::Screen);
        eng::gfx::Fill part;
        part.amount = barAmount;
        renderer.SubmitFilledSprite(*white, {}, bar, eng::Color::White(), part, {}, eng::gfx::Space::Screen);
        const float x1 = fill.x + fillShown.w;
        const eng::gfx::Vertex corners[4] = {{{fill.x, fill.y}, {0, 0}, eng::Color::White()},
                                             {{fill.x, fill.YMax()}, {0, 1}, eng::Color::White()},
                                             {{x1, fill.YMax()}, {0.6f, 1}, eng::Color::White()},
                                             {{x1, fill.y}, {0.6f, 0}, eng::Color::White()}};
        const uint16_t order[6] = {0, 1, 2, 0, 2, 3};
        renderer.SubmitImageFill(white.get(), corners, order, {}, eng::gfx::Space::Screen);
        renderer.OnRender();
        eng::gfx::Image frame;
        ASSERT_TRUE(renderer.ReadFrame(frame, &error)) << error;

        int gaps = 0, spills = 0;
        const Box insides[] = {OutputBox(o, sliced, 1.f), OutputBox(o, shown, 1.f),
                               OutputBox(o, fillShown, 1.f)};
        const Box outsides[] = {OutputBox(o, sliced, -1.f), OutputBox(o, shown, -1.f),
                                OutputBox(o, fillShown, -1.f)};
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                bool in = false, near = false;
                for (const Box& b : insides) in = in || b.Contains(x, y);
                for (const Box& b : outsides) near = near || b.Contains(x, y);
                if (in) gaps += frame.At(x, y) != 0xFFFFFFFFu;
                if (!near) spills += frame.At(x, y) != gfx_test::kBlack;
            }
        }
        EXPECT_EQ(gaps, 0) << o.w << "x" << o.h;
        EXPECT_EQ(spills, 0) << o.w << "x" << o.h;
    }
}

// Translucent rectangles that meet on an edge between output pixels (a dim frame around a hole) blend
// every row and column once: no row twice, none left out, also where they reach off the screen.
TEST(GfxSoftwareFrame, TranslucentRectanglesThatMeetBlendEachPixelOnce) {
    testing_support::Harness h{testing_support::Harness::Options{.mountAssets = false}};
    const eng::Color dim{0.1f, 0.05f, 0.04f, 0.72f};
    // The view's own shape at three scales (letterbox bars are left to the clear colour).
    for (Output o : {Output{540, 960}, Output{333, 592}, Output{1000, 1778}}) {
        Renderer renderer;
        std::string error;
        Renderer::Options options = OptionsFor(o);
        options.clearColor = eng::Color::White();
        ASSERT_TRUE(renderer.Open(options, &error)) << error;
        // Logical y up: a band from 753 to 955 between a block below and one above, each wider than
        // the view; and a column split at x = 165.
        renderer.FillRect({-1134, -1045, 2602, 1798}, dim, {}, eng::gfx::Space::Screen);
        renderer.FillRect({-1134, 753, 1299, 202}, dim, {}, eng::gfx::Space::Screen);
        renderer.FillRect({165, 753, 1303, 202}, dim, {}, eng::gfx::Space::Screen);
        renderer.FillRect({-1134, 955, 2602, 2000}, dim, {}, eng::gfx::Space::Screen);
        renderer.OnRender();
        eng::gfx::Image frame;
        ASSERT_TRUE(renderer.ReadFrame(frame, &error)) << error;
        const uint32_t once = frame.At(frame.width / 2, frame.height / 2);
        ASSERT_NE(once, 0xFFFFFFFFu) << "the dim is drawn";
        int differ = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) differ += frame.At(x, y) != once;
        EXPECT_EQ(differ, 0) << o.w << "x" << o.h;
    }
}

}  // namespace
