// Orthographic camera conversions (world <-> screen <-> viewport), main-camera choice and the letterbox
// mapping from window pixels to logical screen pixels.
#include <gtest/gtest.h>
#include "GfxTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "support/Harness.h"

namespace {

using eng::Vec2;

// Compares each axis within 0.001. Floats near 1920 are about 0.0001 apart, so this leaves room
// for rounding in the conversions yet still catches an error of a hundredth of a pixel.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class GfxCamera : public ::testing::Test {
  protected:
    // Builds an object with a camera at z -10. The component belongs to its scene object, so tests
    // end a camera by destroying that object, not by deleting the pointer.
    eng::gfx::Camera* MakeCamera(const char* name, Vec2 at, float size, const char* tag = "") {
        auto* o = eng::SceneObject::Create(name);
        o->SetTag(tag);
        o->GetTransform().SetPosition({at, -10.f});
        auto* c = o->AddComponent<eng::gfx::Camera>();
        c->SetOrthographicSize(size);
        return c;
    }
    testing_support::Harness h{testing_support::Harness::Options{.mountAssets = false}};
};

struct ConversionCase {
    const char* name;
    Vec2 cameraAt;
    float orthographicSize;
    Vec2 world;
    Vec2 screen;    // logical px, reference 1080 x 1920, y up
    Vec2 viewport;  // 0..1
};

TEST_F(GfxCamera, ConvertsBetweenWorldScreenAndViewport) {
    // The view is 2 * size units high, so size 9.6 gives 1920 / 19.2 = 100 px per unit and world
    // (1, 1) lands at (540 + 100, 960 + 100). Size 5 gives 192: (3, -4) is (1, -1) from the
    // camera, hence (732, 768). The last case shows that results aren't clamped to the view.
    const ConversionCase cases[] = {
        {"centre of a centred camera", {0, 0}, 9.6f, {0, 0}, {540, 960}, {0.5f, 0.5f}},
        {"100 px per unit at size 9.6", {0, 0}, 9.6f, {1, 1}, {640, 1060}, {640.f / 1080, 1060.f / 1920}},
        {"top-left corner", {0, 0}, 9.6f, {-5.4f, 9.6f}, {0, 1920}, {0, 1}},
        {"moved camera sees its position in the centre", {2, -3}, 5.f, {2, -3}, {540, 960}, {0.5f, 0.5f}},
        {"size 5: 192 px per unit", {2, -3}, 5.f, {3, -4}, {732, 768}, {732.f / 1080, 768.f / 1920}},
        {"points outside the view leave 0..1", {0, 0}, 9.6f, {0, -19.2f}, {540, -960}, {0.5f, -0.5f}},
    };
    for (const ConversionCase& c : cases) {
        auto* cam = MakeCamera(c.name, c.cameraAt, c.orthographicSize);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, c.name);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, c.name);
        ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport, c.name);
        ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world, c.name);
        // The width follows from the height by the 1080 : 1920 aspect; size 9.6 shows 10.8 x 19.2
        // units.
        ExpectNear(cam->ViewSize(), {2 * c.orthographicSize * 1080.f / 1920.f, 2 * c.orthographicSize},
                   c.name);
        // Destroys the camera and runs a frame, so the cases don't pile up cameras in the scene.
        cam->GetSceneObject().Destroy();
        h.RunFrames(1);
    }
}

TEST_F(GfxCamera, MainIsTheEnabledTaggedOneElseTheFirstEnabled) {
    EXPECT_EQ(eng::gfx::Camera::Main(), nullptr);
    auto* plain = MakeCamera("Plain", {0, 0}, 5);
    EXPECT_EQ(eng::gfx::Camera::Main(), plain);
    // Created second, so it can win only through its tag.
    auto* tagged = MakeCamera("Tagged", {0, 0}, 5, "MainCamera");
    EXPECT_EQ(eng::gfx::Camera::Main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(eng::gfx::Camera::Main(), plain);
    // Enabled again before it is destroyed, so the last check shows that Main drops a destroyed
    // camera and not merely a disabled one.
    tagged->SetEnabled(true);
    tagged->GetSceneObject().Destroy();
    h.RunFrames(1);
    EXPECT_EQ(eng::gfx::Camera::Main(), plain);
}

TEST_F(GfxCamera, ConversionsFollowTheOpenRenderersView) {
    gfx_test::Offscreen out(64, 64);
    ASSERT_TRUE(out.opened);
    // Size 32 shows 64 units over 64 px, so (10, -4) lands at (32 + 10, 32 - 4). With the 1080 x
    // 1920 reference the centre would be (540, 960) instead.
    auto* cam = MakeCamera("Cam", {0, 0}, 32);
    ExpectNear(cam->WorldToScreenPoint({0, 0}), {32, 32}, "centre of a 64 x 64 view");
    ExpectNear(cam->WorldToScreenPoint({10, -4}), {42, 28}, "one unit per pixel");
}

struct LetterboxCase {
    const char* name;
    Vec2 window;  // output pixels, y down
    Vec2 screen;  // logical px, y up
};

TEST(GfxLetterbox, ScreenPointsMapIntoTheLetterboxedView) {
    // A 100 x 100 output showing a 50 x 100 view: bars of 25 px left and right.
    eng::gfx::Renderer renderer;
    eng::gfx::Renderer::Options o;
    o.offscreenWidth = 100;
    o.offscreenHeight = 100;
    o.logicalWidth = 50;
    o.logicalHeight = 100;
    std::string error;
    ASSERT_TRUE(renderer.Open(o, &error)) << error;
    const LetterboxCase cases[] = {
        {"top-left of the view", {25, 0}, {0, 100}},
        {"bottom-right of the view", {75, 100}, {50, 0}},
        {"centre", {50, 50}, {25, 50}},
        {"inside the left bar", {10, 50}, {-15, 50}},
    };
    // The view fits at scale 1, so x gains the 25 px bar and y flips: (50, 0) maps to (25 + 50,
    // 100 - 0). Points in a bar keep their negative x, as -15 becomes 10.
    for (const LetterboxCase& c : cases) ExpectNear(renderer.ScreenToWindow(c.screen), c.window, c.name);
    // The bars stay the clear colour: a full-view quad fills only the middle.
    renderer.FillRect({0, 0, 50, 100}, gfx_test::ToColor(gfx_test::kGreen), {}, eng::gfx::Space::Screen);
    // FillRect queues the quad and OnRender draws it, so the frame has to be read after this call.
    renderer.OnRender();
    eng::gfx::Image frame;
    ASSERT_TRUE(renderer.ReadFrame(frame, &error)) << error;
    // The frame is the whole 100 px output with its bars, not the 50 px view. Pixels 10 and 90 lie
    // in the bars, which cover 0 to 24 and 75 to 99.
    ASSERT_EQ(frame.width, 100);
    EXPECT_EQ(frame.At(50, 50), gfx_test::kGreen);
    EXPECT_EQ(frame.At(10, 50), gfx_test::kBlack);
    EXPECT_EQ(frame.At(90, 50), gfx_test::kBlack);
}

}  // namespace
