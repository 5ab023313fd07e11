/*
 * Checks scene loading through SceneManager with a stand-alone builder and latency source in place
 * of real content. LoadScene only records the request; a later frame destroys the old objects,
 * runs the builder and calls the completion callback with its result. Marker components write
 * their Awake and OnDestroy into a shared list, which shows the order of these steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "support/Harness.h"

using eng::SceneManager;
using eng::SceneObject;
using testing_support::Harness;

namespace {
struct Events {
    std::vector<std::string> lines;
};
class Marker : public eng::Component {
  public:
    explicit Marker(Events* e) : e_(e) {}
    void Awake() override { e_->lines.push_back(Name() + ".Awake"); }
    void OnDestroy() override { e_->lines.push_back(Name() + ".OnDestroy"); }
    // Not owned; the list has to outlive the component, since OnDestroy writes to it.
    Events* e_;
};
}  // namespace

TEST(SceneManager, LoadReplacesTheSceneKeepsPersistentObjectsAndNeverCompletesInsideTheCall) {
    Events ev;
    Harness h;
    SceneManager::SetBuilder([&](const std::string& address, std::string*) {
        SceneObject::Create(address + "Root")->AddComponent<Marker>(&ev);
        return true;
    });
    SceneManager::SetLatencySource([] { return 1; });
    auto* old = SceneObject::Create("Old");
    old->AddComponent<Marker>(&ev);
    auto* keep = SceneObject::Create("Keep");
    keep->AddComponent<Marker>(&ev);
    auto* keepChild = SceneObject::Create("KeepChild", keep);
    // Set on the parent only, yet KeepChild must survive the load with it.
    keep->DontDestroyOnLoad();
    // Drops the Awake lines of the setup, so the list holds only what the load causes.
    ev.lines.clear();

    bool done = false;
    bool sawNewAwake = false;
    SceneManager::LoadScene("Game", [&](bool ok) {
        EXPECT_TRUE(ok);
        done = true;
        // Looked up inside the callback, to prove that the new scene's objects are awake before
        // completion is reported.
        sawNewAwake = std::find(ev.lines.begin(), ev.lines.end(), "GameRoot.Awake") != ev.lines.end();
    });
    EXPECT_FALSE(done);
    h.RunFrames(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(sawNewAwake);
    EXPECT_EQ(ev.lines, (std::vector<std::string>{"Old.OnDestroy", "GameRoot.Awake"}));
    EXPECT_EQ(SceneObject::Find("Old"), nullptr);
    EXPECT_EQ(SceneObject::Find("Keep"), keep);
    EXPECT_EQ(SceneObject::Find("KeepChild"), keepChild);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Game");
}

TEST(SceneManager, LatencyDelaysCompletionAndFailureIsReported) {
    Harness h;
    SceneManager::SetLatencySource([] { return 3; });
    SceneManager::SetBuilder([](const std::string&, std::string* error) {
        if (error) *error = "no such scene";
        return false;
    });
    // Both start at values a correct run must change, so a callback that never comes fails the
    // checks.
    int completedAt = -1;
    bool result = true;
    SceneManager::LoadScene("Missing", [&](bool ok) {
        result = ok;
        completedAt = static_cast<int>(eng::Time::FrameCount());
    });
    h.RunFrames(5);
    EXPECT_EQ(completedAt, 3);
    EXPECT_FALSE(result);
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "no such scene"));
}
