// The navmesh debug overlay on a real (software, offscreen) render, read back by pixel probes.
#include "engine/nav/NavMeshDebugDraw.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "../gfx/GfxTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/nav/NavMesh.h"
#include "support/Harness.h"

namespace {

using eng::Vec2;
using eng::nav::NavMesh;
using eng::nav::NavMeshDebugDraw;
using gfx_test::kBlack;
using gfx_test::PixelAtScreen;

// Area takes the absolute value of the cross product, so triangles of either winding compare alike
// in Largest.
struct Triangle {
    Vec2 a, b, c;
    float Area() const { return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f; }
    Vec2 Centroid() const { return (a + b + c) / 3.f; }
};

// A 64 x 64 px view of 10 x 10 world units around the origin (6.4 px per unit) over an 8 x 8 floor.
class NavMeshDebugDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use camera_
        // and draw_ without checking them.
        ASSERT_TRUE(out_.opened);
        eng::SceneObject* cameraObject = eng::SceneObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        camera_ = cameraObject->AddComponent<eng::gfx::Camera>();
        // The orthographic size is half the view height, so 5 gives the 10 units that the pixel
        // probes count on.
        camera_->SetOrthographicSize(5.f);
        camera_->SetBackgroundColor(eng::Color::Black());

        eng::nav::NavBuildInput input;
        input.walkable = {{{-4, -4}, {4, -4}, {4, 4}, {-4, 4}}};
        input.agentRadius = 0.4f;
        auto op = mesh_->StartRebuild(std::move(input));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The build finishes on a worker and is only adopted inside Poll, so the loop has to keep
        // polling. The deadline turns a hung build into a failed assertion below.
        while (!op->IsDone() && std::chrono::steady_clock::now() < deadline) {
            mesh_->Poll();
            if (!op->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(op->IsDone() && op->Succeeded()) << op->Error();

        draw_ = eng::SceneObject::Create("NavDebug")->AddComponent<NavMeshDebugDraw>();
        draw_->SetMesh(mesh_);
        // Fill and outline use different channels, so a probe can tell them apart: green at half
        // alpha, red fully opaque.
        draw_->SetFillColor({0.f, 1.f, 0.f, 0.5f});
        draw_->SetOutlineColor({1.f, 0.f, 0.f, 1.f});
        draw_->SetOutlineWidth(0.5f);  // about 3 px, wide enough to probe
    }

    // One engine frame (the overlay submits in LateUpdate), then the render read back.
    eng::gfx::Image Frame() {
        h_.RunFrames(1);
        return out_.Frame();
    }
    // Truncation picks the pixel that holds the point: world x 4.6 is 32 + 4.6 * 6.4 = 61.44, so
    // column 61 of 64.
    uint32_t At(const eng::gfx::Image& frame, Vec2 world) {
        const Vec2 screen = camera_->WorldToScreenPoint(world);
        return PixelAtScreen(frame, static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    // Starts from a zero-area triangle, which is also what comes back when the mesh has no
    // triangles; the caller's area check catches that.
    Triangle Largest() const {
        Triangle best{};
        mesh_->ForEachTriangle([&](Vec2 a, Vec2 b, Vec2 c) {
            if (Triangle t{a, b, c}; t.Area() > best.Area()) best = t;
        });
        return best;
    }

    testing_support::Harness h_;
    gfx_test::Offscreen out_{64, 64};
    eng::gfx::Camera* camera_ = nullptr;
    std::shared_ptr<NavMesh> mesh_ = std::make_shared<NavMesh>();
    NavMeshDebugDraw* draw_ = nullptr;
};

TEST_F(NavMeshDebugDrawTest, OffUntilEnabledThenFillsAndOutlinesTheMeshOnly) {
    EXPECT_FALSE(draw_->Enabled()) << "off by default";
    EXPECT_EQ(gfx_test::CountNot(Frame(), kBlack), 0);

    draw_->SetEnabled(true);
    const eng::gfx::Image frame = Frame();
    const Triangle t = Largest();
    // The floor shrinks by 0.4 on each side to about 7.2 x 7.2, or 52 square units. A triangle
    // above 5 keeps its centroid clear of the 0.5 wide outline.
    ASSERT_GT(t.Area(), 5.f);
    const uint32_t inside = At(frame, t.Centroid());
    // Red is the top byte and green the next one. Half of 255 over black is 127.5, hence 128 with
    // a little room for rounding.
    EXPECT_NEAR(static_cast<int>((inside >> 16) & 0xFF), 128, 3) << "half-transparent green over black";
    EXPECT_EQ(inside >> 24, 0u);
    EXPECT_EQ(At(frame, (t.a + t.b) * 0.5f), gfx_test::kRed) << "an edge";
    // Both outside probes sit between the floor's edge at 4 and the view's edge at 5. The outline
    // around the mesh edge at about 3.6 reaches only to about 3.85.
    EXPECT_EQ(At(frame, {4.6f, 4.6f}), kBlack) << "outside the floor";
    EXPECT_EQ(At(frame, {-4.6f, 0.f}), kBlack) << "outside the floor";

    draw_->SetEnabled(false);
    EXPECT_EQ(gfx_test::CountNot(Frame(), kBlack), 0);
}

TEST_F(NavMeshDebugDrawTest, DrawsNothingWhileTheMeshRebuildsOrOnceItIsGone) {
    draw_->SetEnabled(true);
    ASSERT_GT(gfx_test::CountNot(Frame(), kBlack), 0);

    eng::nav::NavBuildInput input;
    input.walkable = {{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}};
    // Nothing here polls the new build, so it is not adopted before the next frame is drawn.
    auto op = mesh_->StartRebuild(std::move(input));  // drops the old mesh at once
    EXPECT_EQ(gfx_test::CountNot(Frame(), kBlack), 0);

    // The test gives up its own reference while the overlay stays enabled; the next frame must
    // still run and come out black.
    mesh_.reset();
    EXPECT_EQ(gfx_test::CountNot(Frame(), kBlack), 0);
}

}  // namespace
