// Tweens live and die with their objects: destroyed targets, KillAll, stale handles, engine restarts.
#include "TweenTestSupport.h"

namespace eng::tween::testing_tween {
namespace {

using TweenLifetime = TweenFixture;

// Checks how tweens end when a target, a component or the whole engine goes away, and when a kill
// comes from outside or from inside a tween's own callback. The fixture tests start tweens on
// objects a and b, step frames of 0.125 s with Run, and count callbacks to show what ran. Handles
// are kept after their tween has ended, so IsActive, Kill and the setters are also tried on stale
// ones.
TEST_F(TweenLifetime, DestroyedTargetEndsItsTweensSilently) {
    Ref<FakeFadeable> image = b->AddComponent<FakeFadeable>();
    int calls = 0;
    float value = 0.f;
    Tween move = MoveX(*a, 5.f, 1.f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Tween owned = To(
                      *a, [&] { return value; },
                      [&](float v) {
                          value = v;
                          ++calls;
                      },
                      1.f, 1.f)
                      .OnComplete([&] { ++calls; });
    Tween fade = Fade(*b, *image, 0.f, 1.f).OnComplete([&] { ++calls; });
    Run(0.25);
    // The two frames above already called OnUpdate and the setter, so the count restarts here and
    // covers only what happens after the destruction.
    calls = 0;
    const float valueBefore = value;
    a->Destroy();
    image->Destroy();  // the component alone: its object lives on
    // Already inactive before the frame that drops them.
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    // 2 s is twice the duration of all three tweens, so a survivor would have reached its
    // OnComplete by now.
    Run(2.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(value, valueBefore);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(owned.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(b.IsAlive());
    EXPECT_EQ(ActiveCount(), 0u);
    move.Kill(true);  // stale handles stay harmless
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenLifetime, KillWithCompleteOnAGoneTargetRunsNothing) {
    int completions = 0;
    Tween t = MoveX(*a, 5.f, 1.f).OnComplete([&] { ++completions; });
    // No frame runs between Destroy and Kill, so the kill itself has to notice the dead target.
    a->Destroy();
    t.Kill(true);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLifetime, KillAllEndsEveryTweenBoundToTheObjectOnly) {
    int completions = 0;
    auto count = [&] { ++completions; };
    Tween t1 = MoveX(*a, 5.f, 1.f).OnComplete(count);
    Tween t2 = Scale(*a, 2.f, 1.f).OnComplete(count);
    Sequence ownedByA = NewSequence(*a).AppendInterval(1.f).OnComplete(count);
    // Bound to a but played inside a sequence owned by b: KillAll goes by the object a tween is
    // bound to, not by the owner of the sequence around it.
    Tween inOther = MoveY(*a, 3.f, 1.f).OnComplete(count);
    Tween onB = MoveX(*b, 5.f, 1.f).SetEase(Ease::Linear);
    Sequence ownedByB = NewSequence(*b).Append(inOther).AppendInterval(1.f);
    Run(0.25);
    // The four are t1, t2, ownedByA and inOther.
    EXPECT_EQ(KillAll(*a), 4);
    EXPECT_FALSE(t1.IsActive() || t2.IsActive() || ownedByA.IsActive() || inOther.IsActive());
    EXPECT_TRUE(ownedByB.IsActive());
    EXPECT_TRUE(onB.IsActive());
    const float ax = Ax();
    Run(1.0);
    EXPECT_EQ(Ax(), ax);
    EXPECT_EQ(b->GetTransform().Position().x, 5.f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(KillAll(*a), 0);
}

TEST_F(TweenLifetime, KillAllWithCompleteFinishesEachOnce) {
    int completions = 0;
    MoveX(*a, 5.f, 1.f).OnComplete([&] { ++completions; });
    // A callback that kills again while KillAll is running must not complete anything twice.
    MoveY(*a, 3.f, 1.f).OnComplete([&] {
        ++completions;
        KillAll(*a, true);
    });
    // No frame has run yet, so both tweens jump from their untouched start to their ends, and the
    // nested call does not lower the returned count.
    EXPECT_EQ(KillAll(*a, true), 2);
    EXPECT_EQ(a->GetTransform().Position(), Vec3(5, 3, 0));
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenLifetime, ACallbackMayKillTheTweenThatIsCallingIt) {
    // Declared before the assignment because the callback captures the handle by reference and
    // uses it later.
    Tween t;
    int updates = 0;
    t = MoveX(*a, 5.f, 1.f).SetEase(Ease::Linear).OnUpdate([&] {
        if (++updates != 2) return;
        t.Kill();
        log.push_back("still running");  // the callback object must outlive its own Kill
    });
    Run(1.0);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(log.size(), 1u);
    // Two frames are 0.25 s of a 1 s move to 5, so x is 1.25: the frame's value was written before
    // OnUpdate, and a plain Kill leaves it there.
    EXPECT_FLOAT_EQ(Ax(), 1.25f);
}

TEST_F(TweenLifetime, StaleHandlesFindNothingEvenWhenTheSlotIsReused) {
    Tween old = MoveX(*a, 1.f, 0.f);
    Frame();
    EXPECT_FALSE(old.IsActive());
    Tween reused = MoveX(*b, 9.f, 1.f).SetEase(Ease::Linear);  // likely the same slot
    // Had the delay reached the new tween, b would still be at 0 after the 0.5 s below instead of
    // at 4.5.
    old.SetLoops(-1).SetDelay(5.f).Kill();                     // no effect on the new tween
    EXPECT_TRUE(reused.IsActive());
    Run(0.5);
    EXPECT_FLOAT_EQ(b->GetTransform().Position().x, 4.5f);
    EXPECT_FALSE(Tween().IsActive());
}

TEST(TweenEngineLifetime, ANewEngineStartsWithNoTweensAndStillPlaysNewOnes) {
    Tween leftover;
    {
        // Plain TEST, since the fixture would bring a harness of its own; this scope ends the
        // first engine before the second one starts.
        testing_support::Harness first;
        Ref<SceneObject> o = SceneObject::Create("Old");
        // Ten seconds per loop, looping for ever: three frames cannot end it.
        leftover = MoveX(*o, 5.f, 10.f).SetLoops(-1);
        first.RunFrames(3);
        EXPECT_EQ(ActiveCount(), 1u);
    }
    testing_support::Harness second;
    EXPECT_EQ(ActiveCount(), 0u);
    EXPECT_FALSE(leftover.IsActive());
    Ref<SceneObject> o = SceneObject::Create("New");
    Tween t = MoveX(*o, 5.f, 0.5f);
    second.RunSeconds(0.5);
    EXPECT_EQ(o->GetTransform().Position().x, 5.f);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace eng::tween::testing_tween
