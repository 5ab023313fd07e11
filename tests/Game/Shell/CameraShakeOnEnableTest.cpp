// CameraShakeOnEnable from a template: each activation shakes the camera tagged "MainCamera" within the
// curve's amplitude for its duration and puts it back at the end, or at once when it goes inactive first;
// without such a camera it warns and does nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Game/RegisterGameComponents.h"
#include "Game/Shell/CameraShakeOnEnable.h"
#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/Harness.h"
#include "support/TempAssetFolder.h"

namespace {

using eng::Vec3;

// Steps a shaking component through simulated frames and compares the camera's local position with
// its resting place. The fixture loads the template inactive, and each test activates it to start
// a shake. A test that needs a camera adds it first, since IsShaking is expected to have its
// answer as soon as SetActive returns.
constexpr double kFrame = 1.0 / 60.0;

// Amplitude 0.5 falling to 0 over the half second.
constexpr const char* kShake = R"({
  "name": "Shake", "active": false,
  "components": [{"type": "CameraShakeOnEnable", "duration": 0.5,
                  "shakeCurve": [{"t": 0, "v": 0.5, "out": -0.5}, {"t": 1, "v": 0, "in": -0.5}]}]
})";

class CameraShake : public testing::Test {
  protected:
    void SetUp() override {
        RegisterGameComponents();
        assets.Add("Effect/Shake", kShake);
        assets.Mount(0);
        h.RunFrames(1);
        // A fixed seed repeats the same random sequence on each run, so the check for a visible
        // shake cannot fail by chance.
        eng::Random::Global().Seed(7);
        shake = eng::Assets::InstantiateNow("Effect/Shake");
        ASSERT_NE(shake, nullptr);
        // The shake test divides elapsed time by a literal 0.5, so its bounds hold only for this
        // duration.
        ASSERT_FLOAT_EQ(Shaker()->duration, 0.5f);
    }
    CameraShakeOnEnable* Shaker() const { return shake->GetComponent<CameraShakeOnEnable>(); }
    // The parent stands at x = 100, so the camera's local x of 3 is 103 in the world. Code that
    // mixed up the two spaces would miss kRest by about 100.
    eng::SceneObject* AddCamera() {
        eng::SceneObject* parent = eng::SceneObject::Create("Rig");
        parent->GetTransform().SetPosition({100.f, 0.f, 0.f});
        eng::SceneObject* camera = eng::SceneObject::Create("Camera", parent);
        camera->SetTag("MainCamera");
        camera->GetTransform().SetLocalPosition(kRest);
        return camera;
    }

    static constexpr Vec3 kRest{3.f, -2.f, -10.f};
    testing_support::Harness h{{.assetLatencyFrames = 0, .frameSeconds = kFrame}};
    testing_support::TempAssetFolder assets;
    eng::SceneObject* shake = nullptr;
};

TEST_F(CameraShake, ShakesWithinTheCurveForItsDurationThenPutsTheCameraBack) {
    eng::SceneObject* camera = AddCamera();
    for (int activation = 0; activation < 2; ++activation) {
        SCOPED_TRACE(activation);
        shake->SetActive(true);
        EXPECT_TRUE(Shaker()->IsShaking());
        float largest = 0.f;
        int frames = 0;
        while (Shaker()->IsShaking() && frames < 60) {
            const Vec3 offset = camera->GetTransform().LocalPosition() - kRest;
            // The amplitude at the frame's elapsed time; the curve falls, so an earlier time bounds it.
            const float elapsed = static_cast<float>(std::max(0, frames - 1) * kFrame);
            // Frames 0 and 1 are held to the full 0.5. At frame 2 the elapsed time is 1/60 s, a
            // thirtieth of the curve, so the bound is about 0.483.
            const float bound = Shaker()->shakeCurve.Evaluate(elapsed / 0.5f) + 1e-5f;
            EXPECT_LE(std::abs(offset.x), bound) << "frame " << frames;
            EXPECT_LE(std::abs(offset.y), bound) << "frame " << frames;
            EXPECT_EQ(offset.z, 0.f);
            largest = std::max({largest, std::abs(offset.x), std::abs(offset.y)});
            h.RunFrames(1);
            ++frames;
        }
        EXPECT_GT(largest, 0.1f) << "it did shake";
        EXPECT_NEAR(frames, 30, 1) << "half a second of frames";
        EXPECT_EQ(camera->GetTransform().LocalPosition(), kRest);
        shake->SetActive(false);
        EXPECT_EQ(camera->GetTransform().LocalPosition(), kRest);
    }
}

TEST_F(CameraShake, GoingInactiveMidShakePutsTheCameraBackAtOnce) {
    eng::SceneObject* camera = AddCamera();
    shake->SetActive(true);
    h.RunFrames(5);
    // Five frames are about 0.083 s, well inside the half second. Without this check the test
    // would pass on a camera that never moved.
    ASSERT_NE(camera->GetTransform().LocalPosition(), kRest);
    shake->SetActive(false);
    // No frame runs before this check, so the camera has to be back when SetActive returns.
    EXPECT_EQ(camera->GetTransform().LocalPosition(), kRest);
    h.RunFrames(5);
    EXPECT_EQ(camera->GetTransform().LocalPosition(), kRest) << "the shake stopped with its object";
}

TEST_F(CameraShake, WithoutAMainCameraItWarnsAndDoesNothing) {
    shake->SetActive(true);
    EXPECT_FALSE(Shaker()->IsShaking());
    bool warned = false;
    // Searching back from position 0 accepts only lines that begin with the tag.
    for (const auto& line : h.Log().Lines())
        warned = warned || (line.level == eng::LogLevel::Warning && line.text.rfind("MainCamera", 0) == 0);
    EXPECT_TRUE(warned);
    h.RunFrames(3);
}

}  // namespace
