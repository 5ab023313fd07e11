/*
 * Checks the life of routines, which are coroutines hosted by a component or by the engine: when
 * they start, what each kind of wait resumes on, and what stops them. Routine bodies append to a
 * Trace, and guard objects among their locals append a line when the frame is destroyed, so a test
 * can compare both what ran and when the frame was freed. The tests drive frames through a
 * Harness. They declare the Trace before the Harness so that it outlives a frame freed as late as
 * the harness's teardown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
    // Must outlive the routine's frame, because the destructor writes through it.
    Trace* t;
    ~FrameGuard() { t->steps.push_back("frame freed"); }
};

// A full run leaves three steps: "begin", "end@" with the frame number, and "frame freed".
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

// The long second wait keeps the parent running after its child has ended, so a test can stop it
// there.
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
    // Creating the routine runs none of its body. Only StartRoutine does, up to the first co_await
    // and before it returns.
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
    // At 0.1 s a frame, 0.25 s has passed by the third frame (0.3 s). At half speed each frame
    // adds 0.05 s, so it takes five.
    for (const Case& c : cases) {
        Trace t;
        Harness h({.frameSeconds = 0.1});
        eng::Time::SetTimeScale(c.timeScale);
        auto* host = SceneObject::Create("H")->AddComponent<Host>();
        host->StartRoutine(WaitSeconds(&t, c.seconds));
        int frames = 0;
        // The cap of 50 turns a routine that never ends into a failed check instead of an endless
        // loop.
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
    // In this one frame the child ends and the parent goes on to its 10 s wait, so the handle
    // still counts as running.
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
    // Each stop function gets the host's object, the host and the handle, and uses just what its
    // way of stopping needs.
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
        // The frame must be gone when this returns, as the next check comes before another frame
        // runs.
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
    // Unlike the cases above, Destroy takes effect at the end of the frame, so one frame has to
    // run before the check.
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
    // The guard inside the routine is built only once its body runs, so a refused routine leaves
    // no "frame freed" step either.
    auto refused = host->StartRoutine(WaitSeconds(&t, 1));
    EXPECT_FALSE(refused.IsValid());
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "routine not started"));
    EXPECT_TRUE(t.steps.empty());  // never ran; ASan would report a leaked frame

    Trace t2;
    // This routine belongs to the engine, so destroying the object does not touch it. It needs 0.2
    // s and the test runs 0.5 s.
    h.GetEngine().StartRoutine(WaitSeconds(&t2, 0.2));
    obj->Destroy();
    h.RunSeconds(0.5);
    EXPECT_TRUE(t2.Has("frame freed"));
    EXPECT_EQ(t2.steps.size(), 3u);  // begin, end, freed
}

// A coroutine's frame may not be destroyed while its body is executing, so the stop can only take
// hold once the body suspends again.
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
    // The first frame resumes and deactivates. The other two would show "never" if the routine
    // were resumed again.
    h.RunFrames(3);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"after deactivate", "frame freed"}));
}

// The condition reads through the pointer on each poll, so the int must live as long as the
// routine waits.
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
    // Raised after three frames, so the poll of the fourth one sees it. The end-of-frame wait then
    // resumes within frame 4, not in frame 5.
    flag = 1;
    h.RunFrames(1);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"until@4", "eof@4"}));
}

namespace {
// Completion is a plain flag which the test raises by hand between frames.
struct FlagOp : eng::AsyncOp {
    bool done = false;
    bool IsDone() const override { return done; }
};
// Takes the pointer by value, so the routine's frame shares ownership of the operation while the
// test keeps its own pointer to finish it.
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

namespace {

// Marks its frame's destruction with a name, so a case can tell which routine was freed when.
struct NamedGuard {
    Trace* t;
    // An own copy, so the name is still there when the frame's other locals and parameters are
    // being destroyed.
    std::string name;
    ~NamedGuard() { t->steps.push_back(name + " freed@" + std::to_string(eng::Time::FrameCount())); }
};

// Never ends by itself, so its "freed" step can only come from being stopped. Started before frame
// 1, it logs its first step as "@1".
Routine Ticks(Trace* t, std::string name) {
    NamedGuard g{t, name};
    for (;;) {
        co_await eng::NextFrame();
        t->steps.push_back(name + "@" + std::to_string(eng::Time::FrameCount()));
    }
}

// Like Ticks, but resumed at the end of the frame, after LateUpdate, so a Destroy made in
// LateUpdate still comes before it.
Routine EndOfFrames(Trace* t, std::string name) {
    NamedGuard g{t, name};
    for (;;) {
        co_await eng::EndOfFrame();
        t->steps.push_back(name + "@" + std::to_string(eng::Time::FrameCount()));
    }
}

Routine DestroysItsHostThenWaits(Trace* t, eng::Ref<SceneObject> host) {
    NamedGuard g{t, "self"};
    co_await eng::NextFrame();
    // Destroy does not cut off the running body: the step after it is still logged, and the
    // routine ends at the wait that follows.
    host->Destroy();
    t->steps.push_back("self destroyed its host@" + std::to_string(eng::Time::FrameCount()));
    co_await eng::NextFrame();
    t->steps.push_back("never");
}

// Freeing its frame stops every other routine of its host, as a local's destructor may.
struct StopsHostOnFree {
    // The component must still exist when the routine's frame is freed, since the destructor calls
    // into it.
    eng::Component* host;
    ~StopsHostOnFree() { host->StopAllRoutines(); }
};
Routine StopsTheOthersWhenFreed(Trace* t, eng::Component* host) {
    NamedGuard g{t, "stopper"};
    // Locals are destroyed in reverse order, so the host's other routines are stopped before
    // "stopper freed" is logged.
    StopsHostOnFree s{host};
    for (;;) co_await eng::NextFrame();
}

// Runs `action` in its Update or LateUpdate of frame `atFrame`.
class Actor : public eng::Component {
  public:
    // Compared for equality, so an action is skipped for good if its frame has already gone by
    // when it is set.
    uint64_t atFrame = 0;
    std::function<void()> inUpdate, inLateUpdate;

  protected:
    void Update() override {
        // Most actors have no action, and calling an empty std::function would throw.
        if (inUpdate && eng::Time::FrameCount() == atFrame) inUpdate();
    }
    void LateUpdate() override {
        if (inLateUpdate && eng::Time::FrameCount() == atFrame) inLateUpdate();
    }
};

}  // namespace

// A routine of a destroyed host never runs again from the Destroy call on, in that frame too, and its
// frame is freed at the end of that frame. Every case: object P with child C; C's Actor hosts routine
// "c" (a second component hosts "d" where the case says), the Actor of another object acts in frame 2.
// Four frames run. Routines waiting in the same pass resume in slot order, which earlier tests decide:
// a case whose routines share a pass compares its steps in any order.
TEST(Routine, RoutineOfADestroyedHostNeverResumes) {
    // The setUp function starts the routines and arms the actors before the first frame. The
    // expected steps are those of all four frames.
    struct Case {
        const char* name;
        std::function<void(Trace&, SceneObject& parent, SceneObject& child, Actor& other)> setUp;
        std::vector<std::string> expected;
        // Routines still active after the last frame, such as the sibling's in the case that
        // destroys one component only.
        size_t stillRunning = 0;
        bool anyOrder = false;
    } cases[] = {
        {"the host destroys its own object in its Update",
         [](Trace& t, SceneObject&, SceneObject& c, Actor&) {
             auto* self = c.GetComponent<Actor>();
             self->atFrame = 2;
             // Updates come before the waits for the next frame are resumed, so a Destroy here
             // must already prevent "c@2".
             self->inUpdate = [&c] { c.Destroy(); };
             self->StartRoutine(Ticks(&t, "c"));
         },
         {"c@1", "c freed@2"}},
        {"another component destroys the host's object in its Update",
         [](Trace& t, SceneObject&, SceneObject& c, Actor& other) {
             c.GetComponent<Actor>()->StartRoutine(Ticks(&t, "c"));
             other.inUpdate = [&c] { c.Destroy(); };
         },
         {"c@1", "c freed@2"}},
        {"another component destroys the host's parent in its Update",
         [](Trace& t, SceneObject& p, SceneObject& c, Actor& other) {
             c.GetComponent<Actor>()->StartRoutine(Ticks(&t, "c"));
             other.inUpdate = [&p] { p.Destroy(); };
         },
         {"c@1", "c freed@2"}},
        {"the host component alone destroyed: a sibling's routine goes on",
         [](Trace& t, SceneObject&, SceneObject& c, Actor& other) {
             auto* host = c.GetComponent<Actor>();
             host->StartRoutine(Ticks(&t, "c"));
             c.AddComponent<Host>()->StartRoutine(EndOfFrames(&t, "d"));
             // Destroys the component, not its object. Routine "d" on the other component
             // therefore logs all four frames, and "d@2" comes before "c freed@2" because frames
             // are freed after the end-of-frame pass.
             other.inUpdate = [host] { host->Destroy(); };
         },
         {"c@1", "d@1", "d@2", "c freed@2", "d@3", "d@4"},
         1},
        {"destroyed in LateUpdate while waiting for the end of the frame",
         [](Trace& t, SceneObject&, SceneObject& c, Actor& other) {
             c.GetComponent<Actor>()->StartRoutine(EndOfFrames(&t, "c"));
             other.inLateUpdate = [&c] { c.Destroy(); };
         },
         {"c@1", "c freed@2"}},
        {"a routine destroying its own host goes on to its next wait and no further",
         [](Trace& t, SceneObject&, SceneObject& c, Actor&) {
             // The routine resumes in frame 1 and destroys its host there, so its frame is freed
             // in frame 1 as well.
             c.GetComponent<Actor>()->StartRoutine(DestroysItsHostThenWaits(&t, eng::Ref<SceneObject>(&c)));
         },
         {"self destroyed its host@1", "self freed@1"}},
        {"a routine stopped with its host stops the host's others from its frame's destructor",
         [](Trace& t, SceneObject&, SceneObject& c, Actor& other) {
             auto* host = c.GetComponent<Actor>();
             // Freeing this routine calls StopAllRoutines while the host's routines are already
             // being stopped. Each must still be freed exactly once.
             host->StartRoutine(StopsTheOthersWhenFreed(&t, host));
             host->StartRoutine(Ticks(&t, "c"));
             host->StartRoutine(Ticks(&t, "e"));
             other.inUpdate = [&c] { c.Destroy(); };
         },
         {"c@1", "e@1", "c freed@2", "e freed@2", "stopper freed@2"},
         0,
         true},
    };
    // Not const, because sorting changes the expected steps in place.
    for (Case& k : cases) {
        Trace t;
        Harness h;
        auto* other = SceneObject::Create("Other")->AddComponent<Actor>();
        // Set for every case, though only those that give this actor an action make use of it.
        other->atFrame = 2;
        auto* parent = SceneObject::Create("P");
        auto* child = SceneObject::Create("C", parent);
        child->AddComponent<Actor>();
        k.setUp(t, *parent, *child, *other);
        // Frames 3 and 4 come after the destruction, so a routine that was wrongly kept would show
        // up as extra steps.
        h.RunFrames(4);
        if (k.anyOrder) {
            std::sort(t.steps.begin(), t.steps.end());
            std::sort(k.expected.begin(), k.expected.end());
        }
        EXPECT_EQ(t.steps, k.expected) << k.name;
        EXPECT_EQ(eng::RoutineScheduler::ActiveCount(), k.stillRunning) << k.name;
    }
}
