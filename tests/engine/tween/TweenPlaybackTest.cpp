// Single tweens over time: exact ends, delays, loops, zero durations and time scale.
#include "TweenTestSupport.h"

namespace eng::tween::testing_tween {
namespace {

using TweenPlayback = TweenFixture;

// Follows tweens through time and compares positions, callback counts and IsActive after chosen
// numbers of frames. Most tests use the 0.125 s step, which adds up exactly in binary, so a tween
// can be checked on the very frame where it begins, turns or ends. The setters are chained right
// after creation, before any frame has run, and take effect when the engine steps the tween.
// Kill(true), From and Restart are the calls checked for moving the target at once, without a
// frame.
TEST_F(TweenPlayback, MoveLandsExactlyOnItsEndAtTheDurationAndNotBefore) {
    struct Case {
        Ease ease;
        float duration;
        double frame;
    };
    // None of these frame lengths has an exact binary form, so their sum can miss the duration by
    // a rounding error; the tween must still finish on the counted frame, neither one early nor
    // one late.
    const Case cases[] = {
        {Ease::OutQuad, 0.5f, 1.0 / 60.0}, {Ease::Linear, 1.f, 1.0 / 60.0},    {Ease::OutBack, 0.7f, 0.1},
        {Ease::InOutElastic, 0.3f, 0.02},  {Ease::OutBounce, 2.f, 1.0 / 30.0},
    };
    const Vec3 end{3.3f, -2.1f, 0.f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << EaseName(c.ease) << " over " << c.duration << " s");
        // The previous case left the object on the end point; without this reset the move would
        // have no distance to cover and the check before the last frame would fail.
        a->GetTransform().SetPosition({0.1f, 0.2f, 0.f});
        int completions = 0;
        Tween t = Move(*a, end, c.duration).SetEase(c.ease).OnComplete([&] { ++completions; });
        // Rounded, not truncated: 0.7f / 0.1 comes out just under 7 and would be cut to 6 frames.
        const int frames = static_cast<int>(std::lround(c.duration / c.frame));
        for (int i = 0; i < frames - 1; ++i) h.RunFrame(c.frame);
        EXPECT_NE(a->GetTransform().Position(), end);
        EXPECT_TRUE(t.IsActive());
        EXPECT_EQ(completions, 0);
        h.RunFrame(c.frame);
        EXPECT_EQ(a->GetTransform().Position(), end);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(completions, 1);
        Run(0.5);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenPlayback, MiddleOfAMoveFollowsTheEase) {
    Move(*a, {4, 8, 0}, 1.f);  // default OutQuad
    Tween linear = Move(*b, {4, 8, 0}, 1.f).SetEase(Ease::Linear);
    Run(0.5);
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, so x is 4 * 0.75 = 3 and y is 8 * 0.75 = 6,
    // while the linear move is at 2.
    EXPECT_FLOAT_EQ(a->GetTransform().Position().x, 3.f);
    EXPECT_FLOAT_EQ(a->GetTransform().Position().y, 6.f);
    EXPECT_FLOAT_EQ(b->GetTransform().Position().x, 2.f);
    EXPECT_TRUE(linear.IsActive());
}

TEST_F(TweenPlayback, DelayHoldsTheTargetAndTheStartIsReadWhenTheTweenBegins) {
    Tween t = MoveX(*a, 2.f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    Frame();
    EXPECT_EQ(Ax(), 0.f);
    a->GetTransform().SetPosition({1.f, 5.f, 0.f});  // moved by someone else during the delay
    Frame();                                         // 0.25: begins here, from x = 1
    EXPECT_EQ(Ax(), 1.f);
    Frame();
    // One frame after the start is 0.125 / 0.5 = a quarter of the way from 1 to 2.
    EXPECT_FLOAT_EQ(Ax(), 1.25f);
    Run(0.25);
    // Five frames make 0.625 s; the end is due at delay plus duration, 0.25 + 0.5 = 0.75 s, which
    // is the next frame.
    EXPECT_TRUE(t.IsActive());
    Frame();
    EXPECT_EQ(Ax(), 2.f);
    EXPECT_EQ(a->GetTransform().Position().y, 5.f);  // MoveX leaves y alone
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenPlayback, LoopsPlaceTheTargetAtChosenTimes) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<std::pair<double, float>> timeToX;  // linear 0 → 4 over 1 s per loop
        // The -1 of the endless cases equals the initial completedAt, so the same comparison also
        // proves that OnComplete never ran.
        double completesAt;                             // < 0: never
    };
    // A restart loop shows its start value on the turn (x = 0 at 1.0 s), but the last loop stays
    // on its end (x = 4 at 2.0 s). For the endless yoyo, 7.25 s lies a quarter into a backward
    // loop, so x = 4 - 1 = 3.
    const Case cases[] = {
        {"restart x2",
         2,
         LoopType::Restart,
         {{0.5, 2}, {1.0, 0}, {1.25, 1}, {1.75, 3}, {2.0, 4}, {3.0, 4}},
         2.0},
        {"yoyo x2", 2, LoopType::Yoyo, {{0.5, 2}, {1.0, 4}, {1.25, 3}, {2.0, 0}, {2.5, 0}}, 2.0},
        {"yoyo x3", 3, LoopType::Yoyo, {{0.75, 3}, {1.5, 2}, {2.25, 1}, {3.0, 4}}, 3.0},
        {"yoyo forever", -1, LoopType::Yoyo, {{0.5, 2}, {1.5, 2}, {2.0, 0}, {7.25, 3}, {8.0, 0}}, -1},
        {"restart forever", -1, LoopType::Restart, {{0.5, 2}, {3.0, 0}, {5.75, 3}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object per case starts at x = 0 and is out of reach of the endless tweens left by
        // earlier cases.
        Ref<SceneObject> o = SceneObject::Create("Looper");
        int completions = 0;
        double completedAt = -1;
        double now = 0;
        Tween t = MoveX(*o, 4.f, 1.f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
            completedAt = now;
        });
        for (auto [time, x] : c.timeToX) {
            while (now < time - 1e-9) {
                // Advanced before the frame runs, so OnComplete records the time at the end of the
                // frame that calls it.
                now += 0.125;
                Frame(0.125);
            }
            EXPECT_FLOAT_EQ(o->GetTransform().Position().x, x) << "at " << time << " s";
        }
        EXPECT_EQ(completedAt, c.completesAt);
        EXPECT_EQ(completions, c.completesAt < 0 ? 0 : 1);
        EXPECT_EQ(t.IsActive(), c.completesAt < 0);
    }
}

TEST_F(TweenPlayback, InfiniteLoopRunsUntilKilledAndKillingStopsItWhereItIs) {
    int completions = 0, updates = 0;
    Tween t = MoveX(*a, 10.f, 1.f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnComplete([&] { ++completions; })
                  .OnUpdate([&] { ++updates; });
    Run(60.25);
    EXPECT_TRUE(t.IsActive());
    // 60 whole loops are an even number, so the yoyo runs forward again and is a quarter of the
    // way to 10.
    EXPECT_FLOAT_EQ(Ax(), 2.5f);
    const int updatesBefore = updates;
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    Run(1.0);
    EXPECT_FLOAT_EQ(Ax(), 2.5f);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(ActiveCount(), 0u);
}

TEST_F(TweenPlayback, KillWithCompleteJumpsToTheEndAndRunsOnCompleteOnce) {
    struct Case {
        int loops;
        LoopType type;
        float endX;
    };
    // An even yoyo ends where it started; an infinite one completes at the far end of a loop.
    const Case cases[] = {{1, LoopType::Restart, 6.f}, {2, LoopType::Yoyo, 0.f}, {-1, LoopType::Yoyo, 6.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        a->GetTransform().SetPosition({});
        int completions = 0;
        bool activeInside = true;
        Tween t = MoveX(*a, 6.f, 2.f).SetLoops(c.loops, c.type);
        // Set in a separate statement because the lambda copies the handle, which must already
        // refer to the tween; chained to the line above it would copy t before its initialisation.
        t.OnComplete([&, t] {
            ++completions;
            activeInside = t.IsActive();
        });
        Run(0.5);
        t.Kill(true);
        EXPECT_EQ(Ax(), c.endX);
        EXPECT_EQ(completions, 1);
        // The tween counts as ended before its OnComplete runs.
        EXPECT_FALSE(activeInside);
        t.Kill(true);
        Run(2.0);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenPlayback, KillWithCompleteBeforeTheFirstFrameStillReachesTheEnd) {
    a->GetTransform().SetPosition({1, 1, 0});
    int completions = 0;
    Tween t = Move(*a, {5, 5, 0}, 1.f).SetDelay(3.f).OnComplete([&] { ++completions; });
    // The 3 s delay is still pending and no start value has been read by a frame, yet the kill has
    // to place the target and complete.
    t.Kill(true);
    EXPECT_EQ(a->GetTransform().Position(), Vec3(5, 5, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenPlayback, ZeroDurationCompletesOnTheNextUpdateNotInsideTheCall) {
    int completions = 0;
    Tween t = MoveX(*a, 7.f, 0.f).OnComplete([&] { ++completions; });
    EXPECT_EQ(Ax(), 0.f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completions, 0);
    Time::SetTimeScale(0.f);  // even a paused frame is an update
    Frame();
    EXPECT_EQ(Ax(), 7.f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenPlayback, TweenMadeInsideACallbackWaitsForTheNextFrame) {
    MoveX(*a, 1.f, 0.125f).OnComplete([&] {
        // Zero duration makes this tween finish at its first update, so a position of 0 after the
        // outer frame proves it was not stepped in the pass that created it.
        MoveX(*b, 9.f, 0.f).OnComplete([&] { log.push_back("second"); });
        log.push_back("first");
    });
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(b->GetTransform().Position().x, 0.f);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(b->GetTransform().Position().x, 9.f);
}

TEST_F(TweenPlayback, UnscaledTweensAdvanceWhileTimeScaleIsZero) {
    Time::SetTimeScale(0.f);
    Tween scaled = MoveX(*a, 4.f, 0.5f);
    Tween unscaled = MoveX(*b, 4.f, 0.5f).SetUpdate(true);
    Run(0.5);
    EXPECT_EQ(Ax(), 0.f);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_EQ(b->GetTransform().Position().x, 4.f);
    EXPECT_FALSE(unscaled.IsActive());
    Time::SetTimeScale(2.f);  // scaled time runs twice as fast
    // Two frames of 0.125 s at double speed give 0.5 s of scaled time, the whole duration; nothing
    // was gained during the pause.
    Run(0.25);
    EXPECT_EQ(Ax(), 4.f);
}

TEST_F(TweenPlayback, FromPlaysFromTheGivenValueBackToTheCurrentOne) {
    a->GetTransform().SetPosition({2, 3, 0});
    Tween t = Move(*a, {10, 3, 0}, 1.f).SetEase(Ease::Linear).From();
    EXPECT_EQ(a->GetTransform().Position(), Vec3(10, 3, 0));  // shown at once
    Run(0.5);
    // From swaps the ends: the move goes from 10 to the former position 2, so halfway is 6.
    EXPECT_FLOAT_EQ(Ax(), 6.f);
    Run(0.5);
    EXPECT_EQ(a->GetTransform().Position(), Vec3(2, 3, 0));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenPlayback, TweensOfOneObjectOnDifferentAxesCombine) {
    MoveX(*a, 2.f, 1.f).SetEase(Ease::Linear);
    // Each tween may write only its own axis; if one wrote the whole position, it would undo the
    // other. This one ends at 0.5 s, and y must stay at -4 while x goes on to 1 s.
    MoveY(*a, -4.f, 0.5f).SetEase(Ease::Linear);
    Run(0.25);
    EXPECT_FLOAT_EQ(a->GetTransform().Position().x, 0.5f);
    EXPECT_FLOAT_EQ(a->GetTransform().Position().y, -2.f);
    Run(0.75);
    EXPECT_EQ(a->GetTransform().Position(), Vec3(2, -4, 0));
}

TEST_F(TweenPlayback, AnAuthoredCurveReplacesTheEase) {
    // Eased progress is twice the progress: the move overshoots to twice its way, also at its end.
    MoveX(*a, 4.f, 1.f).SetEase(Curve::Linear(0.f, 0.f, 1.f, 2.f));
    MoveX(*b, 4.f, 1.f).SetEase(Curve::Linear(0.f, 0.f, 1.f, 2.f)).SetEase(Ease::Linear);
    Run(0.25);
    // At a quarter of the time the curve yields 0.5, so x is 4 * 0.5 = 2; at the end it yields 2,
    // so x is 8 and is not pulled back to the target value 4.
    EXPECT_FLOAT_EQ(Ax(), 2.f);
    EXPECT_FLOAT_EQ(b->GetTransform().Position().x, 1.f) << "a later ease replaces the curve";
    Run(0.75);
    EXPECT_FLOAT_EQ(Ax(), 8.f);
}

TEST_F(TweenPlayback, AKeptTweenHoldsItsEndUntilRestarted) {
    int completions = 0;
    Tween t = MoveX(*a, 4.f, 1.f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completions; });
    Run(2.0);
    EXPECT_EQ(Ax(), 4.f);
    EXPECT_EQ(completions, 1);
    // With auto kill off, completing does not end the tween: the handle stays usable, which is
    // what allows the restart below.
    EXPECT_TRUE(t.IsActive());
    t.Restart();
    // Restart puts the target back on its start value right away, before the next frame.
    EXPECT_EQ(Ax(), 0.f);
    Run(0.5);
    EXPECT_FLOAT_EQ(Ax(), 2.f);
    a->Destroy();
    Run(0.125);
    EXPECT_FALSE(t.IsActive()) << "a kept tween still goes with its object";
    EXPECT_EQ(ActiveCount(), 0u);
}
}  // namespace
}  // namespace eng::tween::testing_tween
