#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "support/Harness.h"

using eng::Routine;
using eng::SceneObject;
using testing_support::Harness;

namespace {

struct Trace {
    std::vector<std::string> steps;
    bool Has(const std::string& s) const { return std::find(steps.begin(), steps.end(), s) != steps.end(); }
};

// Marks its frame's destruction so tests can see that stopping really frees it.
struct FrameGuard {
    Trace* t;
    ~FrameGuard() { t->steps.push_back("frame freed"); }
};

Routine WaitSeconds(Trace* t, double s) {
    FrameGuard g{t};
    t->steps.push_back("begin");
    co_await eng::Seconds(s);
    t->steps.push_back("end@" + std::to_string(eng::Time::FrameCount()));
}

Routine Child(Trace* t) {
    t->steps.push_back("child begin");
    co_await eng::NextFrame();
    t->steps.push_back("child end");
}

Routine Parent(Trace* t) {
    FrameGuard g{t};
    t->steps.push_back("parent begin");
    co_await Child(t);
    t->steps.push_back("parent after child");
    co_await eng::Seconds(10);
    t->steps.push_back("parent end");
}

Routine Forever(Trace* t) {
    FrameGuard g{t};
    for (;;) co_await eng::NextFrame();
}

class Host : public eng::Component {};

}  // namespace

TEST(Routine, LazyUntilStartedThenRunsSynchronouslyToFirstWait) {
    Trace t;
    Harness h;
    auto* host = SceneObject::Create("H")->AddComponent<Host>();
    Routine r = WaitSeconds(&t, 0.5);
    EXPECT_TRUE(t.steps.empty());
    host->StartRoutine(std::move(r));
    EXPECT_EQ(t.steps, (std::vector<std::string>{"begin"}));
}

TEST(Routine, SecondsUsesScaledTimeAndZeroStillWaitsAFrame) {
    struct Case {
        double seconds;
        float timeScale;
        int framesToEnd;  // at 0.1 s frames
    } cases[] = {{0.0, 1.f, 1}, {0.25, 1.f, 3}, {0.25, 0.5f, 5}};
    for (const Case& c : cases) {
        Trace t;
        Harness h({.frameSeconds = 0.1});
        eng::Time::SetTimeScale(c.timeScale);
        auto* host = SceneObject::Create("H")->AddComponent<Host>();
        host->StartRoutine(WaitSeconds(&t, c.seconds));
        int frames = 0;
        while (!t.Has("frame freed") && frames < 50) {
            h.RunFrames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToEnd) << "seconds " << c.seconds << " scale " << c.timeScale;
    }
}

TEST(Routine, NestedChildRunsInsideParentAndStopsWithIt) {
    Trace t;
    Harness h;
    auto* host = SceneObject::Create("H")->AddComponent<Host>();
    auto handle = host->StartRoutine(Parent(&t));
    EXPECT_EQ(t.steps, (std::vector<std::string>{"parent begin", "child begin"}));
    h.RunFrames(1);
    EXPECT_TRUE(t.Has("child end"));
    EXPECT_TRUE(t.Has("parent after child"));
    EXPECT_TRUE(eng::RoutineScheduler::IsRunning(handle));
    host->StopRoutine(handle);
    EXPECT_TRUE(t.Has("frame freed"));
    EXPECT_FALSE(t.Has("parent end"));
}

// How a running routine is stopped: each case must end it and free its frame at once.
TEST(Routine, StopCases) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&, Host&, eng::RoutineHandle&)> stop;
    } cases[] = {
        {"deactivate host", [](SceneObject& o, Host&, eng::RoutineHandle&) { o.SetActive(false); }},
        {"deactivate parent of host",
         [](SceneObject& o, Host&, eng::RoutineHandle&) { o.Parent()->SetActive(false); }},
        {"StopRoutine", [](SceneObject&, Host& c, eng::RoutineHandle& r) { c.StopRoutine(r); }},
        {"StopAllRoutines", [](SceneObject&, Host& c, eng::RoutineHandle&) { c.StopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        Trace t;
        Harness h;
        auto* parent = SceneObject::Create("P");
        auto* obj = SceneObject::Create("H", parent);
        auto* host = obj->AddComponent<Host>();
        auto handle = host->StartRoutine(Forever(&t));
        h.RunFrames(2);
        c.stop(*obj, *host, handle);
        EXPECT_TRUE(t.Has("frame freed")) << c.name;
        // Re-activating does not resurrect it.
        parent->SetActive(true);
        obj->SetActive(true);
        h.RunFrames(1);
        EXPECT_EQ(eng::RoutineScheduler::ActiveCount(), 0u) << c.name;
    }
    // Destroy stops at the end of the frame.
    Trace t;
    Harness h;
    auto* obj = SceneObject::Create("H");
    obj->AddComponent<Host>()->StartRoutine(Forever(&t));
    obj->Destroy();
    h.RunFrames(1);
    EXPECT_TRUE(t.Has("frame freed"));
}

TEST(Routine, InactiveHostRefusesToStartAndEngineHostedSurvivesEverything) {
    Trace t;
    Harness h;
    auto* obj = SceneObject::Create("H");
    auto* host = obj->AddComponent<Host>();
    obj->SetActive(false);
    auto refused = host->StartRoutine(WaitSeconds(&t, 1));
    EXPECT_FALSE(refused.IsValid());
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "routine not started"));
    EXPECT_TRUE(t.steps.empty());  // never ran; ASan would report a leaked frame

    Trace t2;
    h.GetEngine().StartRoutine(WaitSeconds(&t2, 0.2));
    obj->Destroy();
    h.RunSeconds(0.5);
    EXPECT_TRUE(t2.Has("frame freed"));
    EXPECT_EQ(t2.steps.size(), 3u);  // begin, end, freed
}

Routine StopsItself(Trace* t, eng::Ref<SceneObject> self) {
    FrameGuard g{t};
    co_await eng::NextFrame();
    self->SetActive(false);  // stops this routine: it ends at its next wait
    t->steps.push_back("after deactivate");
    co_await eng::NextFrame();
    t->steps.push_back("never");
}

TEST(Routine, RoutineDeactivatingItsOwnHostEndsAtItsNextWait) {
    Trace t;
    Harness h;
    auto* obj = SceneObject::Create("H");
    obj->AddComponent<Host>()->StartRoutine(StopsItself(&t, obj));
    h.RunFrames(3);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"after deactivate", "frame freed"}));
}

Routine UntilAndEndOfFrame(Trace* t, int* flag) {
    co_await eng::Until([flag] { return *flag > 0; });
    t->steps.push_back("until@" + std::to_string(eng::Time::FrameCount()));
    co_await eng::EndOfFrame();
    t->steps.push_back("eof@" + std::to_string(eng::Time::FrameCount()));
}

TEST(Routine, UntilPollsEachFrameAndEndOfFrameResumesTheSameFrame) {
    Trace t;
    int flag = 0;
    Harness h;
    SceneObject::Create("H")->AddComponent<Host>()->StartRoutine(UntilAndEndOfFrame(&t, &flag));
    h.RunFrames(3);
    EXPECT_TRUE(t.steps.empty());
    flag = 1;
    h.RunFrames(1);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"until@4", "eof@4"}));
}

namespace {
struct FlagOp : eng::AsyncOp {
    bool done = false;
    bool IsDone() const override { return done; }
};
Routine AwaitOp(Trace* t, std::shared_ptr<FlagOp> op) {
    co_await op;
    t->steps.push_back("op done");
}
}  // namespace

TEST(Routine, AwaitsAnAsyncOperation) {
    Trace t;
    Harness h;
    auto op = std::make_shared<FlagOp>();
    SceneObject::Create("H")->AddComponent<Host>()->StartRoutine(AwaitOp(&t, op));
    h.RunFrames(2);
    EXPECT_TRUE(t.steps.empty());
    op->done = true;
    h.RunFrames(1);
    EXPECT_TRUE(t.Has("op done"));
}
