// Sequences: timeline placement (Append, Join, Insert, intervals, callbacks), loops, delay, kill and
// the lifetime of the objects they animate.
#include "TweenTestSupport.h"

namespace eng::tween::testing_tween {
namespace {

// Adds a third object and a callback factory to the shared fixture, which supplies a, b, the log
// and the frame stepping. Most tests build a sequence, run it to chosen times and compare object
// properties and the log with values worked out by hand.
class TweenSequence : public TweenFixture {
  protected:
    TweenSequence() { c = SceneObject::Create("C"); }
    std::function<void()> Note(std::string text) {
        // The text is copied into the callback, which runs long after the parameter is gone. The
        // fixture is held by plain pointer, so the callback must not run after the test ends.
        return [this, text] { log.push_back(text); };
    }
    using Log = std::vector<std::string>;
    Ref<SceneObject> c;
};

TEST_F(TweenSequence, TimelinePlacesTweensAndCallbacks) {
    // Append and AppendInterval extend the end of the timeline, Join starts with the tween
    // appended last, and Insert uses an absolute time. The first move takes 0 to 1 s with the
    // scale beside it from 0 to 0.5, and the interval lasts until 1.5, where the callback sits.
    // The y move takes 0.25 to 0.75 without shifting the end, so the last move runs from 1.5 to
    // 2.5.
    Sequence seq = NewSequence(*a)
                       .Append(MoveX(*a, 1.f, 1.f).SetEase(Ease::Linear).OnComplete(Note("first move done")))
                       .Join(Scale(*b, 2.f, 0.5f).SetEase(Ease::Linear))
                       .AppendInterval(0.5f)
                       .AppendCallback(Note("after interval"))
                       .Insert(0.25f, MoveY(*c, 1.f, 0.5f).SetEase(Ease::Linear))
                       .InsertCallback(0.5f, Note("half"))
                       .Append(MoveX(*a, 3.f, 1.f).SetEase(Ease::Linear))
                       .OnComplete(Note("complete"));
    EXPECT_EQ(seq.Duration(), 2.5f);
    struct Row {
        double time;
        float ax, bScale, cy;
        Log fired;
    };
    const Log half{"half"}, first{"half", "first move done"},
        interval{"half", "first move done", "after interval"};
    // The last move starts from the 1 the first one left: at 2.0 it is halfway, 1 + 0.5 * 2 = 2,
    // and at 2.25 three quarters through, 2.5. The scale and the y move hold their end values once
    // done.
    const Row rows[] = {
        {0.25, 0.25f, 1.5f, 0.f, {}},   {0.5, 0.5f, 2.f, 0.5f, half},     {0.75, 0.75f, 2.f, 1.f, half},
        {1.0, 1.f, 2.f, 1.f, first},    {1.25, 1.f, 2.f, 1.f, first},     {1.5, 1.f, 2.f, 1.f, interval},
        {2.0, 2.f, 2.f, 1.f, interval}, {2.25, 2.5f, 2.f, 1.f, interval},
    };
    EXPECT_EQ(Ax(), 0.f);
    double now = 0;
    for (const Row& r : rows) {
        // Rows hold absolute times while Run takes a length, so the difference from the previous
        // row is run.
        Run(r.time - now);
        now = r.time;
        SCOPED_TRACE(testing::Message() << "at " << r.time << " s");
        EXPECT_FLOAT_EQ(Ax(), r.ax);
        EXPECT_FLOAT_EQ(b->GetTransform().LocalScale().x, r.bScale);
        EXPECT_FLOAT_EQ(c->GetTransform().Position().y, r.cy);
        EXPECT_EQ(log, r.fired);
        EXPECT_TRUE(seq.IsActive());
    }
    Run(0.25);
    EXPECT_EQ(Ax(), 3.f);
    EXPECT_EQ(log, (Log{"half", "first move done", "after interval", "complete"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(ActiveCount(), 0u);
}

TEST_F(TweenSequence, CallbacksWithinOneFrameRunInTimelineOrderOncePerLoop) {
    // The returned handle is dropped, yet the sequence plays: unlike an rx Subscription, it does
    // not end the sequence when it is destroyed. The callbacks are added out of order on purpose,
    // as they must run by time and not by order of insertion.
    NewSequence(*a)
        .InsertCallback(0.75f, Note("c"))
        .InsertCallback(0.25f, Note("a"))
        .AppendCallback(Note("after c"))  // same time as "c": insertion order
        .InsertCallback(0.f, Note("start"))
        .SetLoops(2)
        .SetUpdate(true)
        .OnComplete(Note("complete"));
    // One loop is 0.75 s long, the time of its last callback. Two loops need 1.5 s, so this frame
    // has to run both in full, callbacks included, before the completion.
    h.RunFrame(10.0);  // unscaled time is not capped: the whole thing in one frame
    EXPECT_EQ(log, (Log{"start", "a", "c", "after c", "start", "a", "c", "after c", "complete"}));
}

TEST_F(TweenSequence, YoyoPlaysBackwardsAndRunsCallbacksOnTheWayBack) {
    // The second loop runs from 2.0 back to 0, so "half" comes again at 1.5 s. "end" lies exactly
    // on the turn at 1.0 s, which belongs to both loops, and must be logged once. The completion
    // comes at 2.0 s with the object back at its start.
    NewSequence(*a)
        .Append(MoveX(*a, 2.f, 1.f).SetEase(Ease::Linear))
        .InsertCallback(0.5f, Note("half"))
        .AppendCallback(Note("end"))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Note("complete"));
    struct Row {
        double time;
        float ax;
        Log fired;
    };
    const Row rows[] = {
        {0.25, 0.5f, {}},
        {0.5, 1.f, {"half"}},
        {1.0, 2.f, {"half", "end"}},
        {1.25, 1.5f, {"half", "end"}},  // the turn does not repeat "end"
        {1.5, 1.f, {"half", "end", "half"}},
        {1.75, 0.5f, {"half", "end", "half"}},
        {2.0, 0.f, {"half", "end", "half", "complete"}},
    };
    double now = 0;
    for (const Row& r : rows) {
        Run(r.time - now);
        now = r.time;
        EXPECT_FLOAT_EQ(Ax(), r.ax) << "at " << r.time;
        EXPECT_EQ(log, r.fired) << "at " << r.time;
    }
}

TEST_F(TweenSequence, LoopsRewindChildrenThatHaveNotBegunYet) {
    struct Row {
        double time;
        float ax, bScale;
    };
    // At 2.25 s under Restart the second loop has not reached the second move or the scale, yet b
    // must already show 1 again rather than the 3 left by the first loop. Under Yoyo the same
    // moment is 0.25 s into the way back: x = 2 - 0.25 = 1.75 and scale = 3 - 0.5 = 2.5. At 4.0 s
    // no loop follows, so Restart holds its end values.
    struct Case {
        LoopType type;
        std::vector<Row> rows;
    };
    // a: 0 → 1 then 1 → 2, one second each; b's scale 1 → 3 alongside the second move; two loops.
    const Case cases[] = {
        {LoopType::Restart,
         {{0.5, 0.5f, 1.f},
          {1.5, 1.5f, 2.f},
          {2.0, 0.f, 1.f},
          {2.25, 0.25f, 1.f},
          {3.5, 1.5f, 2.f},
          {4.0, 2.f, 3.f}}},
        {LoopType::Yoyo,
         {{0.5, 0.5f, 1.f},
          {2.0, 2.f, 3.f},
          {2.25, 1.75f, 2.5f},
          {3.0, 1.f, 1.f},
          {3.5, 0.5f, 1.f},
          {4.0, 0.f, 1.f}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type == LoopType::Yoyo ? "yoyo" : "restart");
        // The previous case leaves both objects moved, and tweens take their start from the
        // current value, so each case needs the initial state back.
        a->GetTransform().SetPosition({});
        b->GetTransform().SetLocalScale({1, 1, 1});
        Sequence seq = NewSequence(*a)
                           .Append(MoveX(*a, 1.f, 1.f).SetEase(Ease::Linear))
                           .Append(MoveX(*a, 2.f, 1.f).SetEase(Ease::Linear))
                           .Join(Scale(*b, 3.f, 1.f).SetEase(Ease::Linear))
                           .SetLoops(2, k.type);
        double now = 0;
        for (const Row& r : k.rows) {
            Run(r.time - now);
            now = r.time;
            EXPECT_FLOAT_EQ(Ax(), r.ax) << "at " << r.time;
            EXPECT_FLOAT_EQ(b->GetTransform().LocalScale().x, r.bScale) << "at " << r.time;
        }
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(TweenSequence, RestartPutsEveryPropertyBackToItsValueAtThatTime) {
    // b's scale 1 → 2 (0..1 s); a.x 0 → 1 (1..2) then → 2 (2..3); a.y → 3 alongside, after a 0.5 s delay.
    Sequence seq = NewSequence(*a)
                       .Append(Scale(*b, 2.f, 1.f).SetEase(Ease::Linear))
                       .Append(MoveX(*a, 1.f, 1.f).SetEase(Ease::Linear))
                       .Append(MoveX(*a, 2.f, 1.f).SetEase(Ease::Linear))
                       .Join(MoveY(*a, 3.f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f))
                       .SetLoops(2);
    // One loop lasts 3 s. The scale is a quarter through its first second, 1 + 0.25 = 1.25, while
    // x and y must be back at 0 although the first loop ended with them at 2 and 3.
    Run(3.25);  // second loop, 0.25 s in: nothing but the scale has begun
    EXPECT_FLOAT_EQ(b->GetTransform().LocalScale().x, 1.25f);
    EXPECT_EQ(Ax(), 0.f);
    EXPECT_EQ(a->GetTransform().Position().y, 0.f);
    // Now 2.75 s into the loop: the second x move is at 1 + 0.75 = 1.75. The y move, held back by
    // its delay to 2.5 s, is halfway to 3.
    Run(2.5);
    EXPECT_FLOAT_EQ(Ax(), 1.75f);
    EXPECT_FLOAT_EQ(a->GetTransform().Position().y, 1.5f);
    Run(0.25);
    EXPECT_EQ(a->GetTransform().Position(), Vec3(2, 3, 0));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, FinishedChildrenLeaveTheirPropertyToOthers) {
    Sequence seq = NewSequence(*a).Append(MoveX(*a, 1.f, 0.5f)).AppendInterval(1.f);
    Run(0.5);
    EXPECT_EQ(Ax(), 1.f);
    // The move is over but the sequence still has its interval to run. A finished child that went
    // on writing its end value would pull x back to 1.
    a->GetTransform().SetPosition({5, 0, 0});
    Run(0.5);
    EXPECT_EQ(Ax(), 5.f);
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(TweenSequence, DelayPostponesTheWholeTimeline) {
    // SetDelay on the sequence shifts everything, so the callback at time 0 runs at 0.5 s and the
    // move takes 0.5 to 1.0 s. Calling it after the children were added makes no difference to
    // that.
    Sequence seq = NewSequence(*a)
                       .InsertCallback(0.f, Note("start"))
                       .Append(MoveX(*a, 1.f, 0.5f).SetEase(Ease::Linear))
                       .SetDelay(0.5f)
                       .OnComplete(Note("complete"));
    Run(0.25);
    EXPECT_TRUE(log.empty());
    Run(0.25);
    EXPECT_EQ(log, (Log{"start"}));
    EXPECT_EQ(Ax(), 0.f);
    Run(0.25);
    EXPECT_FLOAT_EQ(Ax(), 0.5f);
    Run(0.25);
    EXPECT_EQ(Ax(), 1.f);
    EXPECT_EQ(log, (Log{"start", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, ChildrenAreDrivenOnlyByTheirSequence) {
    Time::SetTimeScale(0.f);
    // The child asks for unscaled time, while the sequence keeps to scaled time, which stands
    // still here. If the child's own setting counted, it would have finished within the first
    // second.
    Tween child = MoveX(*a, 1.f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).SetUpdate(true);
    Sequence seq = NewSequence(*b).Append(child).AppendCallback(Note("cb"));
    EXPECT_EQ(seq.Duration(), 1.f);  // the child's delay is part of the timeline
    Run(1.0);
    EXPECT_EQ(Ax(), 0.f);  // its own unscaled setting does not make it play by itself
    EXPECT_TRUE(child.IsActive());
    Time::SetTimeScale(1.f);
    // This uses up the child's delay: its move fills the second half of the 1 s timeline, so x is
    // 0 now, 0.5 after another 0.25 s and 1 at the end.
    Run(0.5);
    EXPECT_EQ(Ax(), 0.f);
    Run(0.25);
    EXPECT_FLOAT_EQ(Ax(), 0.5f);
    Run(0.25);
    EXPECT_EQ(Ax(), 1.f);
    EXPECT_EQ(log, (Log{"cb"}));
    EXPECT_FALSE(child.IsActive());
}

TEST_F(TweenSequence, EmptyTimelineCompletesOnTheNextUpdate) {
    // The timeline has length 0, but building it must run nothing. Both callbacks wait for the
    // next frame, the timeline's own one first.
    Sequence seq = NewSequence(*a).AppendCallback(Note("cb")).OnComplete(Note("complete"));
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(log, (Log{"cb", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, KillWithCompleteSetsEveryChildToItsEndWithoutTimelineCallbacks) {
    Tween second = MoveY(*b, 2.f, 1.f).OnComplete(Note("second done"));
    Sequence seq = NewSequence(*a)
                       .Append(MoveX(*a, 1.f, 1.f))
                       .AppendCallback(Note("cb"))
                       .Append(second)
                       .OnComplete(Note("complete"));
    Run(0.5);
    // At 0.5 s the second child has not begun, yet it too must jump to its end value. Of the
    // callbacks just the sequence's own completion runs: "cb" and the child's "second done" are
    // skipped, and the later Run shows that they do not follow.
    seq.Kill(true);
    EXPECT_EQ(Ax(), 1.f);
    EXPECT_EQ(b->GetTransform().Position().y, 2.f);
    EXPECT_EQ(log, (Log{"complete"}));
    EXPECT_FALSE(second.IsActive());
    Run(2.0);
    EXPECT_EQ(log, (Log{"complete"}));
}

TEST_F(TweenSequence, InfiniteSequenceRunsUntilKilled) {
    Tween child = MoveX(*b, 1.f, 0.5f).SetEase(Ease::Linear);
    Sequence seq = NewSequence(*a).Append(child).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("complete"));
    // 30.25 s is 60 full loops of 0.5 s plus half a loop. After an even number of loops the child
    // moves forward, so it stands at 0.5.
    Run(30.25);
    EXPECT_TRUE(seq.IsActive());
    EXPECT_FLOAT_EQ(b->GetTransform().Position().x, 0.5f);
    // Without the true argument, Kill leaves values where they are and completes nothing.
    seq.Kill();
    EXPECT_FALSE(child.IsActive());
    Run(1.0);
    EXPECT_FLOAT_EQ(b->GetTransform().Position().x, 0.5f);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenSequence, DestroyedOwnerEndsTheSequenceAndItsChildrenSilently) {
    Tween child = MoveX(*b, 1.f, 1.f).SetEase(Ease::Linear).OnComplete(Note("child"));
    Sequence seq = NewSequence(*a).Append(child).AppendCallback(Note("cb")).OnComplete(Note("complete"));
    Run(0.5);
    // The child animates b, which is still alive. It stops at 0.5 because the sequence that drives
    // it belongs to a.
    a->Destroy();
    Run(1.0);
    EXPECT_FLOAT_EQ(b->GetTransform().Position().x, 0.5f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(ActiveCount(), 0u);
}

TEST_F(TweenSequence, DestroyedChildTargetDropsOnlyThatChild) {
    Sequence seq = NewSequence(*a)
                       .Append(MoveX(*c, 1.f, 1.f).OnComplete(Note("c done")))
                       .Join(MoveX(*b, 1.f, 1.f).OnComplete(Note("b done")))
                       .AppendCallback(Note("cb"))
                       .OnComplete(Note("complete"));
    Run(0.5);
    // The lost child neither shortens nor stops the timeline. Its own completion is not reported,
    // while b's move still ends at 1 s, followed by the timeline callback and the sequence's
    // completion.
    c->Destroy();
    Run(0.5);
    EXPECT_EQ(b->GetTransform().Position().x, 1.f);
    EXPECT_EQ(log, (Log{"b done", "cb", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, BuildingMistakesAreRefusedWithAWarning) {
    Tween looping = MoveX(*b, 1.f, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
    // The endless loop would give the timeline no end, so the child counts as a single pass of 0.5
    // s.
    Sequence first = NewSequence(*a).Append(looping);
    // A tween can belong to one sequence. The second Append is refused and leaves this timeline at
    // length 0, while the first keeps its child.
    Sequence second = NewSequence(*a).Append(looping);  // already in `first`
    EXPECT_EQ(first.Duration(), 0.5f);                  // infinite loops play once inside a sequence
    EXPECT_EQ(second.Duration(), 0.f);
    EXPECT_TRUE(h.Log().Contains(LogLevel::Warning, "already in a sequence"));
    EXPECT_TRUE(h.Log().Contains(LogLevel::Warning, "infinite loops"));
    // One frame sets the sequence playing, which is what makes the next append too late. The
    // refused callback must not show up in the log either.
    Frame();
    first.AppendCallback(Note("late"));  // the timeline is fixed once it plays
    EXPECT_TRUE(h.Log().Contains(LogLevel::Warning, "already playing"));
    Run(1.0);
    EXPECT_EQ(b->GetTransform().Position().x, 1.f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(first.IsActive());
}

// Kept with SetAutoKill(false), a finished sequence holds its end, stays active, completes once and
// replays from its start on Restart (callbacks at 0 included); Pause stops its clock and Play resumes it.
TEST_F(TweenSequence, KeptSequencePausesAndRestartsFromItsStart) {
    int completions = 0;
    // The timeline is 2 s long: the move fills 0 to 1, the interval lasts to 1.5 and the scale
    // ends at 2.0.
    Sequence seq = NewSequence(*a)
                       .AppendCallback(Note("start"))
                       .Append(MoveX(*a, 2.f, 1.f).SetEase(Ease::Linear))
                       .AppendInterval(0.5f)
                       .Append(Scale(*b, 3.f, 0.5f).SetEase(Ease::Linear))
                       .SetAutoKill(false)
                       .OnComplete([&] { ++completions; });
    Run(0.5);
    EXPECT_FLOAT_EQ(Ax(), 1.f);
    seq.Pause();
    EXPECT_FALSE(seq.IsPlaying());
    Run(1.0);
    EXPECT_FLOAT_EQ(Ax(), 1.f) << "a paused sequence stands still";
    seq.Play();
    // Played time is now 0.5 + 1.5 = 2 s, the exact end. The paused second does not count.
    Run(1.5);
    EXPECT_EQ(Ax(), 2.f);
    EXPECT_EQ(b->GetTransform().LocalScale(), Vec3(3, 3, 3));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(seq.IsActive());
    EXPECT_FALSE(seq.IsPlaying());
    seq.Play();  // a completed one stays completed
    Run(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log, (Log{"start"}));

    // Restart writes the start values back at once, but the callback at time 0 waits for the next
    // frame.
    seq.Restart();
    EXPECT_EQ(Ax(), 0.f) << "back to the start inside the call";
    EXPECT_EQ(b->GetTransform().LocalScale(), Vec3(1, 1, 1));
    EXPECT_TRUE(seq.IsPlaying());
    Frame();
    EXPECT_EQ(log, (Log{"start", "start"}));
    EXPECT_FLOAT_EQ(Ax(), 0.25f);
    // The move covers 2 units in 1 s, so the 0.25 above means the frame took 0.125 s. With 1.875 s
    // more the replay reaches its end at 2 s.
    Run(1.875);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(b->GetTransform().LocalScale(), Vec3(3, 3, 3));
    seq.Kill(true);
    EXPECT_EQ(completions, 2) << "killing a kept completion completes nothing more";
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(ActiveCount(), 0u);
}

TEST_F(TweenSequence, RestartOfALoopingSequenceBeginsItsFirstLoopAgain) {
    Sequence seq =
        NewSequence(*a).Append(MoveX(*a, 2.f, 1.f).SetEase(Ease::Linear)).SetLoops(-1, LoopType::Yoyo);
    Run(1.5);  // halfway back
    EXPECT_FLOAT_EQ(Ax(), 1.f);
    // The sequence is in its second, backward loop. Restart has to reset the loop count as well as
    // the time: 0.75 s later x is 1.5 going forward, whereas a backward loop would show 0.5.
    seq.Restart();
    EXPECT_EQ(Ax(), 0.f);
    Run(0.75);
    EXPECT_FLOAT_EQ(Ax(), 1.5f) << "forward again, not on the way back";
    seq.Kill();
}
}  // namespace
}  // namespace eng::tween::testing_tween
