#pragma once
// Shared pieces of the physics tests: a component that writes down every contact event it hears, and a
// fixture with one fixed step per frame so that "step k" means the k-th call of Step().
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/Harness.h"

namespace physics_test {

// Events per receiving object, in arrival order: "@7 +trigger Area" was delivered by the dispatch of
// step 7; "!7 -trigger Area" outside any step, inside a call made between steps 6 and 7 or at the end
// of step 7's frame (deferred destroys).
struct EventLog {
    int step = 1;  // the step about to run, or running
    std::map<std::string, std::vector<std::string>> byObject;

    void Add(const std::string& self, const char* what, const std::string& other) {
        byObject[self].push_back(
            fmt::format("{}{} {} {}", eng::Time::InFixedStep() ? "@" : "!", step, what, other));
    }
    const std::vector<std::string>& Of(const std::string& name) { return byObject[name]; }
};

class Recorder final : public eng::Component {
  public:
    explicit Recorder(EventLog& log) : log_(&log) {}
    void OnTriggerEnter2D(eng::SceneObject& other) override { log_->Add(Name(), "+trigger", other.Name()); }
    void OnTriggerExit2D(eng::SceneObject& other) override { log_->Add(Name(), "-trigger", other.Name()); }
    void OnCollisionEnter2D(const eng::Collision& c) override {
        log_->Add(Name(), "+collision", c.other->Name());
    }
    void OnCollisionExit2D(const eng::Collision& c) override {
        log_->Add(Name(), "-collision", c.other->Name());
    }

  private:
    EventLog* log_;  // owned by the test, outlives the scene
};

inline testing_support::Harness::Options OneStepPerFrame() {
    testing_support::Harness::Options o;
    o.frameSeconds = 0.02;  // exactly one fixed step per frame
    o.mountAssets = false;
    return o;
}

// Members are public so that table rows (lambdas) can build their scenes with them.
class PhysicsTest : public ::testing::Test {
  public:
    void TearDown() override { eng::Layers::ResetToDefaults(); }

    // A dynamic circle that records its events.
    eng::SceneObject* Mover(const char* name, eng::Vec2 at, float radius = 0.5f,
                            eng::physics::BodyType type = eng::physics::BodyType::Dynamic) {
        eng::SceneObject* o = eng::SceneObject::Create(name);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        o->AddComponent<eng::physics::Rigidbody2D>(type);
        o->AddComponent<eng::physics::CircleCollider2D>(radius);
        o->AddComponent<Recorder>(log);
        return o;
    }

    // A static box (trigger by default) that records its events.
    eng::SceneObject* Area(const char* name, eng::Vec2 at, eng::Vec2 size = {2, 2}, bool trigger = true,
                           eng::SceneObject* parent = nullptr) {
        eng::SceneObject* o = eng::SceneObject::Create(name, parent);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        o->AddComponent<eng::physics::BoxCollider2D>(size, eng::Vec2{}, trigger);
        o->AddComponent<Recorder>(log);
        return o;
    }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            h.RunFrames(1);
            ++log.step;
        }
    }

    static eng::Vec2 Position(const eng::SceneObject* o) { return o->GetTransform().Position().xy(); }
    static eng::SceneObject& Get(const char* name) {
        eng::SceneObject* o = eng::SceneObject::Find(name, true);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    static void MoveTo(const char* name, eng::Vec2 at) {
        Get(name).GetTransform().SetPosition({at.x, at.y, 0});
    }
    static eng::physics::PhysicsWorld& World() { return *eng::physics::Physics2D::CurrentWorld(); }

    EventLog log;  // before h: tearing the scene down still delivers exits to the recorders
    testing_support::Harness h{OneStepPerFrame()};
};

}  // namespace physics_test
