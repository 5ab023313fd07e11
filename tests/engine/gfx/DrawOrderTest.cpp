// Draw order on a real (software, offscreen) render: overlapping quads, read back by pixel probes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "GfxTestSupport.h"
#include "engine/assets/LayersFile.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "support/Harness.h"

namespace {

using eng::gfx::Rect;
using eng::gfx::SortKey;
using eng::gfx::Space;
using namespace gfx_test;

// One pair of overlapping quads. SortKey holds layer, order and y, in that order.
struct OrderCase {
    const char* name;
    SortKey first;   // red, submitted first
    SortKey second;  // blue, submitted second
    uint32_t expectedOnTop;
};

TEST(GfxDrawOrder, LayerThenOrderThenYThenSubmission) {
    // Red is submitted first, so with equal keys it ends up below. A red result therefore proves
    // that the key outranked submission order. In "layer beats order", blue has the far lower
    // order of -50 and still wins through layer 1.
    const OrderCase cases[] = {
        {"equal keys keep submission order", {0, 0, 0}, {0, 0, 0}, kBlue},
        {"higher sorting layer in front", {2, 0, 0}, {1, 0, 0}, kRed},
        {"layer beats order", {0, 50, 0}, {1, -50, 0}, kBlue},
        {"higher order in front", {0, 3, 0}, {0, 1, 0}, kRed},
        {"negative order behind", {0, -1, 0}, {0, 0, 0}, kBlue},
        {"lower y in front", {0, 0, -1.5f}, {0, 0, 2.f}, kRed},
        {"higher y behind even when submitted last", {0, 0, 0.f}, {0, 0, 0.25f}, kRed},
        {"order beats y", {0, 0, -10.f}, {0, 1, 10.f}, kBlue},
    };
    Offscreen out;
    ASSERT_TRUE(out.opened);
    for (const OrderCase& c : cases) {
        // Red covers 10 to 40 and blue 20 to 50 on both axes, so (30, 30) lies in both, (12, 12)
        // in red alone, (47, 47) in blue alone and (60, 2) in neither.
        out.renderer.FillRect({10, 10, 30, 30}, ToColor(kRed), c.first, Space::Screen);
        out.renderer.FillRect({20, 20, 30, 30}, ToColor(kBlue), c.second, Space::Screen);
        eng::gfx::Image frame = out.Frame();
        EXPECT_EQ(PixelAtScreen(frame, 30, 30), c.expectedOnTop) << c.name;
        // Outside the overlap each quad shows itself and the rest stays clear.
        EXPECT_EQ(PixelAtScreen(frame, 12, 12), kRed) << c.name;
        EXPECT_EQ(PixelAtScreen(frame, 47, 47), kBlue) << c.name;
        EXPECT_EQ(PixelAtScreen(frame, 60, 2), kBlack) << c.name;
    }
}

TEST(GfxDrawOrder, ClipRectLimitsTheItemAndFrameStartsEmpty) {
    Offscreen out;
    ASSERT_TRUE(out.opened);
    // The quad fills the view, but the clip rect leaves x and y from 16 to 32. (8, 20) is left of
    // it and (20, 40) above it, so each of those probes tests one axis.
    out.renderer.FillRect({0, 0, 64, 64}, ToColor(kGreen), {}, Space::Screen, Rect{16, 16, 16, 16});
    eng::gfx::Image frame = out.Frame();
    EXPECT_EQ(PixelAtScreen(frame, 20, 20), kGreen);
    EXPECT_EQ(PixelAtScreen(frame, 8, 20), kBlack);
    EXPECT_EQ(PixelAtScreen(frame, 20, 40), kBlack);
    // Rendering must empty the queue; items left over would be drawn again in the next frame.
    EXPECT_EQ(out.renderer.PendingItemCount(), 0u);
    // Nothing submitted: the next frame is clear.
    EXPECT_EQ(CountNot(out.Frame(), kBlack), 0);
}

// Two probes per fill: the lit one shows that the part is drawn, the dark one that the rest is cut
// away.
struct FillCase {
    const char* name;
    eng::gfx::Fill fill;
    int litX, litY;    // a probe that must be filled
    int darkX, darkY;  // a probe that must not
};

TEST(GfxDrawOrder, FilledSpritesShowTheirPart) {
    using eng::gfx::FillMethod;
    // Fill takes the method, origin, amount and, for radial fills, the direction. Screen y points
    // up, so a quarter clockwise from the top is the upper right, with (48, 48) lit. Three
    // quarters clockwise from the bottom pass lower left, upper left and upper right, leaving (48,
    // 16) in the lower right dark.
    const FillCase cases[] = {
        {"horizontal half from the left", {FillMethod::Horizontal, 0, 0.5f}, 10, 32, 54, 32},
        {"horizontal half from the right", {FillMethod::Horizontal, 1, 0.5f}, 54, 32, 10, 32},
        {"vertical quarter from the bottom", {FillMethod::Vertical, 0, 0.25f}, 32, 5, 32, 40},
        {"radial quarter clockwise from the top", {FillMethod::Radial360, 2, 0.25f, true}, 48, 48, 16, 48},
        {"radial quarter anticlockwise from the top",
         {FillMethod::Radial360, 2, 0.25f, false},
         16,
         48,
         48,
         48},
        {"radial three quarters from the bottom", {FillMethod::Radial360, 0, 0.75f, true}, 16, 16, 48, 16},
    };
    Offscreen out;
    ASSERT_TRUE(out.opened);
    auto sprite = SolidSprite(kGreen);
    for (const FillCase& c : cases) {
        out.renderer.SubmitFilledSprite(*sprite, {}, Rect{0, 0, 64, 64}, eng::Color::White(), c.fill, {},
                                        Space::Screen);
        eng::gfx::Image frame = out.Frame();
        EXPECT_EQ(PixelAtScreen(frame, c.litX, c.litY), kGreen) << c.name;
        EXPECT_EQ(PixelAtScreen(frame, c.darkX, c.darkY), kBlack) << c.name;
    }
}

TEST(GfxDrawOrder, NineSliceKeepsCornersAndStretchesTheCentre) {
    // 6 x 6 sprite: 2 px red corners, green edges, blue centre; borders of 2 px drawn at 4 px each.
    auto sprite = SolidSprite(kBlue, 6, 6);
    SDL_Surface* s = sprite->texture->Surface();
    // Writes one pixel straight into the surface. pitch is in bytes and the pointer steps by
    // 4-byte pixels, hence the division by 4. SDL_MapRGBA puts the channels in the order the
    // surface's format wants.
    auto put = [&](int x, int y, uint32_t c) {
        static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
            SDL_MapRGBA(s->format, c >> 24, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    };
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            bool edgeX = x < 2 || x >= 4, edgeY = y < 2 || y >= 4;
            if (edgeX && edgeY)
                put(x, y, kRed);
            else if (edgeX || edgeY)
                put(x, y, kGreen);
        }
    sprite->border = {2, 2, 2, 2};
    Offscreen out;
    ASSERT_TRUE(out.opened);
    // Each 2 px border is drawn 2 * 4 = 8 px wide, so in the rect from 8 to 56 the corners take 8
    // to 16 and 48 to 56, and the middle stretches from 2 px to 32. Without the factor, the probes
    // at 9 would still hit the corners.
    out.renderer.SubmitSlicedSprite(*sprite, {}, Rect{8, 8, 48, 48}, eng::Color::White(), {}, Space::Screen,
                                    std::nullopt, 4.f);
    eng::gfx::Image frame = out.Frame();
    EXPECT_EQ(PixelAtScreen(frame, 9, 9), kRed);     // bottom-left corner, 8 px wide
    EXPECT_EQ(PixelAtScreen(frame, 54, 54), kRed);   // top-right corner
    EXPECT_EQ(PixelAtScreen(frame, 32, 9), kGreen);  // bottom edge, stretched
    EXPECT_EQ(PixelAtScreen(frame, 9, 32), kGreen);  // left edge
    EXPECT_EQ(PixelAtScreen(frame, 32, 32), kBlue);  // centre
    EXPECT_EQ(PixelAtScreen(frame, 4, 4), kBlack);   // outside
}

// World drawing through SpriteRenderer components and the main camera.
class GfxWorldOrder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // The layer list sets the order, so "Page" sorts in front of "Default", which the test
        // below relies on.
        ASSERT_TRUE(eng::LayersFile::Apply(
            nlohmann::json::parse(R"({"sortingLayers": ["Default", "Page", "Popup"]})"), "layers.json",
            &error))
            << error;
        // 64 x 64 view, orthographicSize 32: one world unit is one pixel, world (0, 0) at the centre.
        auto* cam = eng::SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<eng::gfx::Camera>()->SetOrthographicSize(32.f);
    }
    // The layer names are static state outside the fixture. googletest runs TearDown even when an
    // ASSERT in SetUp or the test fails, so they don't leak into later tests.
    void TearDown() override { eng::Layers::ResetToDefaults(); }

    // Adds a 20 x 20 square centred on the given point. The probes rely on one sprite pixel being
    // one world unit, so a square at (0, 0) covers screen 22 to 42.
    eng::gfx::SpriteRenderer* Square(const char* name, uint32_t color, eng::Vec2 at) {
        auto* o = eng::SceneObject::Create(name);
        o->GetTransform().SetPosition({at, 0.f});
        auto* r = o->AddComponent<eng::gfx::SpriteRenderer>();
        r->SetSprite(SolidSprite(color, 20, 20));
        return r;
    }

    testing_support::Harness h{testing_support::Harness::Options{.mountAssets = false}};
};

TEST_F(GfxWorldOrder, SpriteRenderersSortByLayerOrderAndY) {
    Offscreen out;
    ASSERT_TRUE(out.opened);
    auto* red = Square("Red", kRed, {0, 0});  // lower: in front while ySort decides
    auto* blue = Square("Blue", kBlue, {6, 6});
    // World (3, 3) is in both squares; screen (35, 35).
    EXPECT_EQ(PixelAtScreen(out.Frame(), 35, 35), kRed);
    // Blue now covers world x -4 to 16 and y -16 to 4. The probe moves to screen (35, 29), which
    // is world (3, -3) and again lies in both squares.
    blue->GetTransform().SetPosition({6, -6, 0});  // now blue is lower
    EXPECT_EQ(PixelAtScreen(out.Frame(), 35, 29), kBlue);
    // From here each step overrules the one before: order 1 beats blue's lower y, then blue's
    // "Page" layer beats that order, and hiding blue uncovers red again.
    red->SetSortingOrder(1);
    EXPECT_EQ(PixelAtScreen(out.Frame(), 35, 29), kRed);
    blue->SetSortingLayerName("Page");
    EXPECT_EQ(PixelAtScreen(out.Frame(), 35, 29), kBlue);
    blue->GetSceneObject().SetActive(false);
    EXPECT_EQ(PixelAtScreen(out.Frame(), 35, 29), kRed);
    // Screen space overlays the world whatever its layer.
    out.renderer.FillRect({30, 25, 10, 10}, ToColor(kGreen), {0, -100, 0}, Space::Screen);
    // The green quad covers x 30 to 40 and y 25 to 35, so it contains the probe. Its order of -100
    // would put it behind red if both were sorted together.
    EXPECT_EQ(PixelAtScreen(out.Frame(), 35, 29), kGreen);
}

TEST_F(GfxWorldOrder, FlipMirrorsTheImageAroundThePivot) {
    Offscreen out;
    ASSERT_TRUE(out.opened);
    auto sprite = SolidSprite(kRed, 20, 20);
    SDL_Surface* s = sprite->texture->Surface();
    SDL_Rect rightHalf{10, 0, 10, 20};
    // Paints columns 10 to 19 blue before the first frame is drawn, leaving the left half red.
    SDL_FillRect(s, &rightHalf, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    auto* o = eng::SceneObject::Create("Half");
    auto* r = o->AddComponent<eng::gfx::SpriteRenderer>();
    r->SetSprite(sprite);
    // The object stays at the origin, so its square covers screen x 22 to 42 and the colours meet
    // at 32. The probes at 26 and 38 lie 6 px to either side.
    eng::gfx::Image plain = out.Frame();
    EXPECT_EQ(PixelAtScreen(plain, 26, 32), kRed);
    EXPECT_EQ(PixelAtScreen(plain, 38, 32), kBlue);
    // The same two probes must swap colours. That shows the image is mirrored in place: flipping
    // about an edge would move the square off one of them.
    r->SetFlipX(true);
    eng::gfx::Image flipped = out.Frame();
    EXPECT_EQ(PixelAtScreen(flipped, 26, 32), kBlue);
    EXPECT_EQ(PixelAtScreen(flipped, 38, 32), kRed);
}

}  // namespace
