// The randomly delayed animation: stopped at creation, each play of its clip preceded by a wait drawn from
// the seeded global random within [delayMin, delayMax], and no more plays once deactivated.
#include <gtest/gtest.h>

#include <vector>

#include "Game/RegisterGameComponents.h"
#include "Game/UI/Component/AnimationDelay.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "support/Harness.h"
#include "support/TempAssetFolder.h"

namespace {

constexpr float kMin = 0.5f, kMax = 1.5f;
constexpr double kFrame = 1.0 / 64.0;  // exact in floats
constexpr double kClip = 0.25;         // the wiggle's length; its last event asks for the next wait
constexpr uint64_t kSeed = 20240305;

constexpr const char* kClips = R"({"type": "AnimationClips", "clips": [
  {"name": "wiggle", "length": 0.25, "tracks": [
     {"path": "", "property": "rotation", "keys": [[0, 0], [0.125, 10], [0.25, 0]]}],
   "events": [{"time": 0.25, "method": "CallAni_AniDone_Func"}]}]})";

// The delay comes first, so that the animation wakes after it and tries to play by itself.
constexpr const char* kIcon = R"({"name": "Icon", "components": [
  {"type": "AnimationDelay", "anim": ".", "delayMin": 0.5, "delayMax": 1.5},
  {"type": "LegacyAnimation", "clips": "Anim/Wiggle", "clip": "wiggle", "playAutomatically": true}]})";

class AnimationDelayTest : public testing::Test {
  protected:
    void SetUp() override {
        RegisterGameComponents();
        assets.Add("Anim/Wiggle", kClips);
        assets.Add("Icon", kIcon);
        assets.Mount(0);
        h.RunFrames(1);
    }
    // Seconds from now to each start of the clip, over `seconds`.
    std::vector<double> PlayStarts(eng::anim::LegacyAnimation& anim, double seconds) {
        std::vector<double> starts;
        bool was = anim.IsPlaying();
        for (double t = kFrame; t <= seconds; t += kFrame) {
            h.RunFrame(kFrame);
            if (anim.IsPlaying() && !was) starts.push_back(t);
            was = anim.IsPlaying();
        }
        return starts;
    }

    testing_support::Harness h;
    testing_support::TempAssetFolder assets;
};

TEST_F(AnimationDelayTest, EachPlayWaitsARandomDelayWithinTheBounds) {
    eng::Random::Global().Seed(kSeed);
    eng::SceneObject* icon = eng::Assets::InstantiateNow("Icon");
    ASSERT_NE(icon, nullptr);
    auto* anim = icon->GetComponent<eng::anim::LegacyAnimation>();
    const std::vector<double> starts = PlayStarts(*anim, 8.0);

    // The same draws, in the same order: one per wait.
    eng::Random draws(kSeed);
    ASSERT_GE(starts.size(), 4u) << "a wait of at most 1.5 s before each 0.25 s play";
    double waitStart = kFrame;  // the component's first run, in the first frame
    for (size_t i = 0; i < starts.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "play " << i);
        const double delay = draws.Range(kMin, kMax);
        ASSERT_GE(delay, kMin);
        ASSERT_LE(delay, kMax);
        EXPECT_NEAR(starts[i] - waitStart, delay, 2 * kFrame);
        waitStart = starts[i] + kClip;
    }
}

TEST_F(AnimationDelayTest, DeactivationStopsTheCycleForGood) {
    // Seeded: two short waits in a row would fit a second play into the first window.
    eng::Random::Global().Seed(kSeed);
    eng::SceneObject* icon = eng::Assets::InstantiateNow("Icon");
    ASSERT_NE(icon, nullptr);
    auto* anim = icon->GetComponent<eng::anim::LegacyAnimation>();
    ASSERT_EQ(PlayStarts(*anim, kMax + 2 * kFrame).size(), 1u);
    h.RunSeconds(kClip);
    anim->SetPlayAutomatically(false);  // so that only the delay could play it again
    icon->SetActive(false);
    icon->SetActive(true);
    EXPECT_TRUE(PlayStarts(*anim, 3 * kMax).empty());
}

}  // namespace
