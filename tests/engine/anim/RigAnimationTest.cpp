// The skeletal-animation stand-in: poses from procedural motion and keys, complete notices (once for a
// one-shot, at every loop end for a loop), time scale, skins, parts shown per animation, drawing through
// the renderer, and rig files
// refused at load for a missing part, skin or sprite.
#include "AnimatorTestKit.h"

#include <cmath>
#include "engine/anim/rig/RigAnimation.h"
#include "engine/anim/rig/RigPoser.h"
#include "engine/gfx/GfxComponents.h"
#include "engine/gfx/Renderer.h"

namespace {

using eng::Affine2;
using eng::Ref;
using eng::SceneObject;
using eng::Vec2;
using eng::anim::Rig;
using eng::anim::RigAnimation;

// Has no "Tail" or "BodyX" sprite; the damaged rigs below name those to provoke a refusal.
constexpr const char* kAtlas = R"({"type": "SpriteAtlas", "pixelsPerUnit": 100, "sprites": {
  "Body": {"shape": "rect", "color": "#8B5A2B", "size": [60, 80]},
  "Head": {"shape": "circle", "color": "#A0522D", "size": [50, 50]},
  "HeadPirate": {"shape": "circle", "color": "#222222", "size": [50, 50]}}})";

// The order of the parts matters to the tests, which index them: body 0, head 1, hand 2, scooter
// 3. The hand has no sprite and serves as a bare joint. The scooter is listed last but has
// drawOrder -1, so list order and draw order differ.
constexpr const char* kRig = R"({"type": "Rig", "atlas": "Art/TestParts", "skins": ["default", "pirate"],
  "parts": [
    {"name": "body", "sprite": "Body", "offset": [0, 1]},
    {"name": "head", "parent": "body", "sprite": "Head", "offset": [0, 0.5], "pivot": [0, -0.2],
     "skins": [{"skin": "pirate", "sprite": "HeadPirate"}]},
    {"name": "hand", "parent": "body", "offset": [0.3, 0]},
    {"name": "scooter", "sprite": "Head", "hidden": true, "drawOrder": -1}],
  "animations": [
    {"name": "idle", "length": 1, "poses": [
       {"part": "body", "bob": 0.1, "frequency": 1},
       {"part": "head", "rotate": 90, "frequency": 1}]},
    {"name": "work", "length": 0.5, "poses": [{"part": "hand", "sway": 0.2, "frequency": 2}]},
    {"name": "napstart", "length": 0.25},
    {"name": "napidle", "length": 2},
    {"name": "vehicle_1_idle", "length": 1, "poses": [{"part": "scooter", "show": true}, {"part": "head", "hide": true}]},
    {"name": "napend", "length": 0.5, "poses": [
       {"part": "head", "keys": [{"time": 0, "offset": [0, -0.1], "rotation": -16},
                                 {"time": 0.5, "offset": [0, 0], "rotation": 0}]}]}]})";

// Compares with a tolerance, since these points come out of rotations and float sums and need not
// match to the last bit.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

class RigTest : public anim_test::AnimFixture {
  protected:
    // Adds the files but does not mount them, so that a test can add more first. Each test then
    // mounts once, either itself or through NewRig().
    RigTest() {
        eng::gfx::RegisterGfxComponents();
        assets.Add("Art/TestParts", kAtlas);
        assets.Add("Art/rigs/TestOtter", kRig);
    }
    // Mounts the folder, so call it once per test, after any extra Add. The rig starts with no
    // animation chosen.
    RigAnimation* NewRig() {
        assets.Mount();
        auto* rig = SceneObject::Create("Otter")->AddComponent<RigAnimation>();
        rig->SetRig(eng::Assets::LoadNow<Rig>("Art/rigs/TestOtter"));
        return rig;
    }
};

TEST_F(RigTest, PosesFollowTheProceduralMotionAndTheKeys) {
    assets.Mount();
    auto rig = eng::Assets::LoadNow<Rig>("Art/rigs/TestOtter");
    ASSERT_NE(rig, nullptr);
    const eng::anim::RigPart& head = rig->Parts()[1];
    struct Case {
        const char* animation;
        float time;
        float bodyY, headRotation;  // expected joint height of the body, head's angle in degrees
        Vec2 headSprite;            // where the head's sprite is drawn from (its joint moved by the pivot)
    };
    // At idle 0.25 s both waves peak: the body rises to 1 + 0.1 and the head turns 90 degrees. The
    // head's joint is then at 1.1 + 0.5 = 1.6, and the reversed pivot (0, 0.2) turned by 90
    // degrees becomes (-0.2, 0), which puts the sprite at (-0.2, 1.6). At 0.75 s both waves are at
    // their lowest, so the signs flip. The napend sprite point is only a filler, as the loop
    // compares that column for idle alone.
    const Case cases[] = {
        {"idle", 0.f, 1.0f, 0.f, {0, 1.7f}},
        {"idle", 0.25f, 1.1f, 90.f, {-0.2f, 1.6f}},
        {"idle", 0.75f, 0.9f, -90.f, {0.2f, 1.4f}},
        {"napend", 0.25f, 1.0f, -8.f, {0, 0}},  // halfway between its two keys
    };
    // One transform per part, in the order of Parts(). The buffer is reused, so after the loop it
    // still holds the last case; the check that follows relies on napend staying last in the
    // table.
    std::vector<Affine2> pose(rig->Parts().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
        eng::anim::EvaluateRig(*rig, rig->FindAnimation(c.animation), c.time, pose);
        EXPECT_NEAR(pose[0].ty, c.bodyY, 1e-5f);
        // Reads the angle back from the transformed x axis. The body never turns in these cases,
        // so this is the head's own rotation.
        EXPECT_NEAR(std::atan2(pose[1].b, pose[1].a) * 180.f / 3.14159265f, c.headRotation, 1e-3f);
        if (std::string(c.animation) == "idle")
            ExpectNear(eng::anim::SpritePlacement(head, pose[1]).Apply({0, 0}), c.headSprite);
    }
    // napend's head joint: 0.05 below its rest place halfway through.
    ExpectNear(pose[1].Apply({0, 0}), {0, 1.45f});
    // The rest pose (no animation) is the parts' own offsets.
    eng::anim::EvaluateRig(*rig, -1, 0.f, pose);
    // The hand's offset is relative to its parent: body (0, 1) plus (0.3, 0).
    ExpectNear(pose[2].Apply({0, 0}), {0.3f, 1.f});
}

TEST_F(RigTest, OneShotsCompleteOnceAndLoopsAtEveryLoopEnd) {
    Ref<RigAnimation> rig = NewRig();
    std::vector<std::string> completed;
    auto subscription = rig->OnComplete([&](const std::string& name) { completed.push_back(name); });

    ASSERT_TRUE(rig->SetAnimation("work", false));
    // Twice the length of "work", so a second notice would show up if a finished one-shot were run
    // again.
    Run(1.0);
    EXPECT_EQ(completed, (std::vector<std::string>{"work"}));
    EXPECT_FLOAT_EQ(rig->Time(), 0.5f);  // holds its end

    completed.clear();
    rig->SetAnimation("idle", true);
    // Three full passes of the 1 s clip and a quarter of a fourth.
    Run(3.25);
    EXPECT_EQ(completed, (std::vector<std::string>{"idle", "idle", "idle"}));
    EXPECT_FLOAT_EQ(rig->Time(), 0.25f);

    // Time scale: 0.5 s of frames at ×2 is one second of animation.
    completed.clear();
    // Carries on from 0.25 s: adding 0.5 × 2 gives 1.25, which crosses one loop end and leaves
    // 0.25 again.
    rig->SetTimeScale(2.f);
    Run(0.5);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_FLOAT_EQ(rig->Time(), 0.25f);

    // A name the rig lacks is reported and refused, and the current animation keeps its place.
    EXPECT_FALSE(rig->SetAnimation("dance", true));
    EXPECT_EQ(rig->AnimationName(), "idle");
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Warning, "no animation 'dance'"));
}

TEST_F(RigTest, AListenerCanChainTheNextAnimation) {
    Ref<RigAnimation> rig = NewRig();
    std::vector<std::string> completed;
    auto subscription = rig->OnComplete([&](const std::string& name) {
        completed.push_back(name);
        // Changes the animation from inside the rig's own notice, so the step that raised the
        // notice must not go on to overwrite the new animation or its time.
        if (name == "napstart") rig->SetAnimation("napidle", true);  // as a napping worker does
    });
    rig->SetAnimation("napstart", false);
    // The 0.0625 s left over is dropped and napidle begins at 0, unlike the Animator, which
    // carries the remainder into its next state.
    h.RunFrame(0.3125);  // past napstart's end: the rest of the frame is not spent on napidle
    EXPECT_EQ(completed, (std::vector<std::string>{"napstart"}));
    EXPECT_EQ(rig->AnimationName(), "napidle");
    EXPECT_TRUE(rig->Loop());
    EXPECT_FLOAT_EQ(rig->Time(), 0.f);
    // The 2 s that follow take napidle to its first loop end, which would add a second entry if
    // the listener were still attached.
    subscription.Dispose();
    Run(2.0);
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(RigTest, SkinsSwapSpritesAndPartsAreDrawnInOrder) {
    RigAnimation* rig = NewRig();
    // Lists the sprite names in draw order. A part that draws nothing still has its place, as an
    // empty name, whether it is hidden or has no sprite.
    auto sprites = [&] {
        std::vector<std::string> names;
        rig->ForEachPart(
            [&](std::string_view, const Affine2&, std::string_view sprite) { names.emplace_back(sprite); });
        return names;
    };
    EXPECT_EQ(rig->SkinName(), "default");
    EXPECT_EQ(sprites(),
              (std::vector<std::string>{"", "Body", "Head", ""}));  // the scooter draws first, hidden
    EXPECT_TRUE(rig->SetSkin("pirate"));
    // Only the head has an entry for this skin; the body keeps its ordinary sprite.
    EXPECT_EQ(sprites(), (std::vector<std::string>{"", "Body", "HeadPirate", ""}));
    // An animation may show a hidden part and hide another.
    rig->SetAnimation("vehicle_1_idle", true);
    // The "Head" in first place is the scooter, which borrows that sprite; the head part itself is
    // now the empty third entry. The scooter has no pirate entry, so the skin does not change it.
    EXPECT_EQ(sprites(), (std::vector<std::string>{"Head", "Body", "", ""}));
    rig->SetAnimation("idle", true);
    // An unknown skin is refused and the one in use stays.
    EXPECT_FALSE(rig->SetSkin("ghost"));
    EXPECT_EQ(rig->SkinName(), "pirate");

    // Parts follow the object: a mirrored otter draws its hand on the other side.
    rig->GetTransform().SetLocalPosition({5, 2, 0});
    // The hand rests at (0.3, 1) within the rig. Mirrored in x and moved by (5, 2), it comes to (5
    // - 0.3, 2 + 1) = (4.7, 3). Idle is still at time 0, so no bob is added.
    rig->GetTransform().SetLocalScale({-1, 1, 1});
    Vec2 hand;
    // A part without a sprite is visited too, which is how the bare joint's transform can be read
    // here.
    rig->ForEachPart([&](std::string_view part, const Affine2& m, std::string_view) {
        if (part == "hand") hand = m.Apply({0, 0});
    });
    ExpectNear(hand, {4.7f, 3.f});
    // Looking a part up by name must give the same place as visiting it for drawing.
    ExpectNear(rig->PartToWorld("hand")->Apply({0, 0}), {4.7f, 3.f});

    eng::gfx::Renderer renderer;
    eng::gfx::Renderer::Options options;
    options.offscreenWidth = 64;
    options.offscreenHeight = 64;
    std::string error;
    ASSERT_TRUE(renderer.Open(options, &error)) << error;
    // Counted beforehand so that only what the rig submits is measured.
    const size_t before = renderer.PendingItemCount();
    rig->Submit(renderer);
    // The two are body and head. The scooter is hidden again because going back to idle dropped
    // what vehicle_1_idle had shown.
    EXPECT_EQ(renderer.PendingItemCount(), before + 2);  // the bare hand joint draws nothing
}

TEST_F(RigTest, DamagedRigsAreRefusedNamingFileAndEntry) {
    struct Case {
        const char* address;
        const char* json;
        const char* where;
    };
    // A parent has to be listed before its child: ChildFirst does contain "b", but too late, and
    // gets the same path as NoParent, where "b" does not exist. UnknownSkin uses a skin that the
    // rig's own "skins" list does not declare. A sprite name is an error both when the atlas lacks
    // it and when the rig names no atlas at all.
    const Case cases[] = {
        {"NoParent", R"({"type": "Rig", "parts": [{"name": "a", "parent": "b"}]})", "/parts/0/parent"},
        {"ChildFirst", R"({"type": "Rig", "parts": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
         "/parts/0/parent"},
        {"PoseOnNothing", R"({"type": "Rig", "parts": [{"name": "a"}],
            "animations": [{"name": "idle", "poses": [{"part": "tail", "bob": 1}]}]})",
         "/animations/0/poses/0/part"},
        {"UnknownSkin",
         R"({"type": "Rig", "parts": [{"name": "a", "skins": [{"skin": "x", "sprite": ""}]}]})",
         "/parts/0/skins/0/skin"},
        {"MissingSprite",
         R"({"type": "Rig", "atlas": "Art/TestParts", "parts": [{"name": "a", "sprite": "Tail"}]})",
         "/parts/0/sprite"},
        {"MissingSkinSprite", R"({"type": "Rig", "atlas": "Art/TestParts", "skins": ["x"],
            "parts": [{"name": "a", "sprite": "Body", "skins": [{"skin": "x", "sprite": "BodyX"}]}]})",
         "/parts/0/skins/0/sprite"},
        {"NoAtlas", R"({"type": "Rig", "parts": [{"name": "a", "sprite": "Body"}]})", "/parts/0/sprite"},
        {"NoLength",
         R"({"type": "Rig", "parts": [{"name": "a"}], "animations": [{"name": "idle", "length": 0}]})",
         "/animations/0/length"},
    };
    // The cases that name Art/TestParts find it because the fixture has already added it, so the
    // missing sprite is their only fault.
    for (const Case& c : cases) assets.Add(c.address, c.json);
    assets.Mount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        h.Log().Clear();
        EXPECT_EQ(eng::Assets::LoadNow<Rig>(c.address), nullptr);
        // Exactly one error, so a fault must not set off follow-up messages. It also guards the
        // back() call below against an empty log.
        ASSERT_EQ(h.Log().Count(eng::LogLevel::Error), 1);
        const std::string line = h.Log().Lines().back().text;
        // The rig file has to be named even when the trouble is a sprite missing from the atlas.
        EXPECT_NE(line.find(std::string(c.address) + ".json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.where), std::string::npos) << line;
    }
}

}  // namespace
