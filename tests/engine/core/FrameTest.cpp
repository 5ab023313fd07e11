/*
 * Checks the order of work inside one engine frame and how frame time turns into fixed steps.
 * Components and engine modules push a word into a shared vector through g_order, the harness runs
 * frames of a chosen length, and the vector is compared with the expected sequence. A test that
 * uses g_order must aim it at its own local vector before it runs a frame, since the callbacks
 * dereference it unchecked, and resets it at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "support/Harness.h"

using eng::SceneObject;
using testing_support::Harness;

namespace {
std::vector<std::string>* g_order = nullptr;

class Phases : public eng::Component {
  protected:
    void FixedUpdate() override { g_order->push_back("FixedUpdate"); }
    void Update() override { g_order->push_back("Update"); }
    void LateUpdate() override { g_order->push_back("LateUpdate"); }
    void OnApplicationPause(bool paused) override { g_order->push_back(paused ? "Pause" : "Resume"); }
};

class PhaseModule : public eng::EngineModule {
  public:
    void OnPollEvents() override { g_order->push_back("Poll"); }
    void OnFixedStep(float) override { g_order->push_back("Physics"); }
    void OnUIEvents() override { g_order->push_back("UI"); }
    void OnAfterUpdate(float, float) override { g_order->push_back("Tweens"); }
    void OnRender() override { g_order->push_back("Render"); }
};
}  // namespace

TEST(Frame, PhasesRunInTheDocumentedOrder) {
    std::vector<std::string> order;
    g_order = &order;
    // A frame of 0.02 s is exactly one fixed step, so FixedUpdate and Physics each appear once in
    // the expected list.
    Harness h({.frameSeconds = 0.02});
    PhaseModule module;
    h.GetEngine().AddModule(&module);
    SceneObject::Create("O")->AddComponent<Phases>();
    eng::MainThread::Post([&] { order.push_back("Posted"); });
    h.RunFrames(1);
    // Graphics are off in the harness: no Render.
    EXPECT_EQ(order, (std::vector<std::string>{"Poll", "Posted", "FixedUpdate", "Physics", "UI", "Update",
                                               "Tweens", "LateUpdate"}));
    // The module is declared after the harness and so is destroyed before it; it has to be
    // unregistered while it still exists.
    h.GetEngine().RemoveModule(&module);
    g_order = nullptr;
}

// A module's poll can create an object whose OnEnable registers a module (a canvas brings the event
// system): the pass goes on over the grown list and calls the newcomers too.
TEST(Frame, ModulesAddedDuringAPassAreCalledInIt) {
    struct Counting : eng::EngineModule {
        int polls = 0;
        void OnPollEvents() override { ++polls; }
    };
    struct Registering : eng::EngineModule {
        std::vector<Counting>* added = nullptr;
        void OnPollEvents() override {
            // Appends to the module list while the engine is in the middle of walking it. The loop
            // runs again on each poll, so the test keeps to a single frame to register each module
            // once.
            for (Counting& m : *added) eng::Engine::Instance()->AddModule(&m);
        }
    };
    // The engine is handed the addresses of these elements, so the vector gets its full size here
    // and must not be resized later.
    std::vector<Counting> added(64);  // enough to make the module list grow its storage
    Registering registering;
    registering.added = &added;
    Harness h;
    h.GetEngine().AddModule(&registering);
    h.RunFrames(1);
    for (const Counting& m : added) EXPECT_EQ(m.polls, 1);
    for (Counting& m : added) h.GetEngine().RemoveModule(&m);
    h.GetEngine().RemoveModule(&registering);
}

TEST(Frame, FixedStepsFollowAccumulatedScaledTimeWithinTheDeltaCap) {
    struct Case {
        double dt;
        float scale;
        int expectedSteps;
        float expectedDelta;
    } cases[] = {
        {0.01, 1.f, 0, 0.01f},   // not enough for a step yet
        {0.05, 1.f, 2, 0.05f},   // 0.05 → two steps, 0.01 left
        {1.0, 1.f, 16, 0.333f},  // capped at 0.333 s → 16 steps
        {0.1, 0.f, 0, 0.f},      // paused scaled time
    };
    for (const Case& c : cases) {
        std::vector<std::string> order;
        g_order = &order;
        // A fresh harness per case keeps time from carrying over: the 0.01 s left by the first
        // case would make 0.06 s in the second, three steps instead of two.
        Harness h;
        SceneObject::Create("O")->AddComponent<Phases>();
        eng::Time::SetTimeScale(c.scale);
        h.RunFrame(c.dt);
        EXPECT_EQ(std::count(order.begin(), order.end(), "FixedUpdate"), c.expectedSteps) << c.dt;
        EXPECT_NEAR(eng::Time::DeltaTime(), c.expectedDelta, 1e-5) << c.dt;
        // The cap and the scale show in DeltaTime alone: the 1.0 s frame reads 0.333 there but 1.0
        // here.
        EXPECT_NEAR(eng::Time::UnscaledDeltaTime(), c.dt, 1e-6) << c.dt;
        g_order = nullptr;
    }
}

TEST(Frame, BackgroundDeliversPauseAndRunsNoFrames) {
    std::vector<std::string> order;
    g_order = &order;
    Harness h;
    SceneObject::Create("O")->AddComponent<Phases>();
    h.RunFrames(1);
    // Drops the phases of the foreground frame, so the list ends up with only what the background
    // switch and the five refused frames cause.
    order.clear();
    h.GetEngine().SetInBackground(true);
    uint64_t frame = eng::Time::FrameCount();
    h.RunFrames(5);
    EXPECT_EQ(eng::Time::FrameCount(), frame);
    h.GetEngine().SetInBackground(false);
    EXPECT_EQ(order, (std::vector<std::string>{"Pause", "Resume"}));
    g_order = nullptr;
}
