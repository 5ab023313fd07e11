// Single-clip playback: one-shots end on their last pose, loops keep going, clip events call registered
// methods once per pass, and deactivation stops playback.
#include "AnimatorTestKit.h"

#include "engine/anim/AnimationClipSet.h"
#include "engine/anim/LegacyAnimation.h"

namespace {

using anim_test::EventCounter;
using eng::Ref;
using eng::SceneObject;
using eng::anim::AnimationClipSet;
using eng::anim::LegacyAnimation;

// The two events sit on opposite edges of their clips, wiggle's at its very end and spin's at its
// very start, where an event is easiest to miss or fire twice. The empty path keys the object that
// carries the animation, which is the one Rotation() reads.
constexpr const char* kClips = R"({"type": "AnimationClips", "clips": [
  {"name": "wiggle", "length": 0.5,
   "tracks": [{"path": "", "property": "rotation", "keys": [[0, 0], [0.5, 20]]}],
   "events": [{"time": 0.5, "method": "Hit"}]},
  {"name": "spin", "loop": true, "length": 0.25,
   "tracks": [{"path": "", "property": "rotation", "keys": [[0, 0], [0.25, 90]]}],
   "events": [{"time": 0, "method": "Hit"}]}
]})";

class LegacyAnimationTest : public anim_test::AnimFixture {
  protected:
    // Everything is set while the object is still dormant. Automatic play is turned off before
    // Activate, so a test starts from a stopped animation and decides itself when to play.
    LegacyAnimationTest() {
        assets.Add("Anim/Fish", kClips);
        assets.Mount();
        SceneObject* fish = SceneObject::CreateDormant("Fish");
        counter = fish->AddComponent<EventCounter>();
        anim = fish->AddComponent<LegacyAnimation>();
        anim->SetPlayAutomatically(false);
        anim->SetDefaultClip("wiggle");
        anim->SetClips(eng::Assets::LoadNow<AnimationClipSet>("Anim/Fish"));
        fish->Activate();
        object = fish;
    }
    float Rotation() const { return object->GetTransform().LocalRotation(); }

    Ref<SceneObject> object;
    Ref<EventCounter> counter;
    Ref<LegacyAnimation> anim;
};

TEST_F(LegacyAnimationTest, AOneShotEndsOnItsLastPoseAfterItsEvent) {
    Run(0.25);
    EXPECT_FALSE(anim->IsPlaying());  // stopped until asked
    ASSERT_TRUE(anim->Play());
    // Half of wiggle's 0.5 s, so the rotation is half of 20 degrees and the event at the end is
    // still ahead.
    Run(0.25);
    EXPECT_TRUE(anim->IsPlaying("wiggle"));
    EXPECT_FLOAT_EQ(Rotation(), 10.f);
    EXPECT_EQ(counter->hits, 0);
    // Lands exactly on 0.5 s: the event on the last instant must fire in the same step that stops
    // the clip.
    Run(0.25);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(Rotation(), 20.f);
    EXPECT_EQ(counter->hits, 1);
    Run(1.0);
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(LegacyAnimationTest, ALoopFiresItsStartEventEachCycle) {
    ASSERT_TRUE(anim->Play("spin"));
    Run(1.0);  // cycles start at 0, 0.25, 0.5, 0.75 and 1.0
    EXPECT_TRUE(anim->IsPlaying("spin"));
    EXPECT_EQ(counter->hits, 5);
    // 1.125 s in all is 0.125 s into the fifth cycle, half of the 0.25 s clip, hence half of 90
    // degrees.
    Run(0.125);
    EXPECT_FLOAT_EQ(Rotation(), 45.f);

    // A name that is not in the set is refused and leaves the running clip alone.
    EXPECT_FALSE(anim->Play("nothing"));
    EXPECT_TRUE(anim->IsPlaying("spin"));
    object->SetActive(false);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FALSE(anim->Play());  // an inactive object plays nothing
}

TEST_F(LegacyAnimationTest, PlayAutomaticallyStartsTheDefaultClipAtEachEnable) {
    anim->SetPlayAutomatically(true);
    // The flag was changed on an object that is already active, so it takes an off and on again
    // for the next enable to see it.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("wiggle"));
    Run(0.5);
    EXPECT_FALSE(anim->IsPlaying());
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("wiggle"));
    // The first run left the object at 20 degrees. No frame has run since it was enabled again, so
    // the start pose has to be applied at once.
    EXPECT_FLOAT_EQ(Rotation(), 0.f);
}

}  // namespace
