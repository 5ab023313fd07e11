#pragma once
// Shared pieces of the animation tests: a colour target standing in for the UI's Image, a component whose
// method clip events call, a behaviour made of lambdas, and a fixture that loads test controllers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#include "engine/anim/AnimComponents.h"
#include "engine/anim/IColorTarget.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "support/Harness.h"
#include "support/TempAssetFolder.h"

namespace anim_test {

class FakeImage : public eng::Component, public eng::anim::IColorTarget {
  public:
    eng::Color GetColor() const override { return color; }
    void SetColor(eng::Color c) override { color = c; }
    eng::Color color = eng::Color::White();
};

class EventCounter : public eng::Component {
  public:
    void Hit() { ++hits; }
    int hits = 0;
};

class LambdaBehaviour : public eng::anim::StateMachineBehaviour {
  public:
    using Fn = std::function<void(eng::anim::Animator&, std::string_view state, int layer)>;
    LambdaBehaviour(Fn enter, Fn exit) : enter_(std::move(enter)), exit_(std::move(exit)) {}
    void OnStateEnter(eng::anim::Animator& a, std::string_view state, int layer) override {
        if (enter_) enter_(a, state, layer);
    }
    void OnStateExit(eng::anim::Animator& a, std::string_view state, int layer) override {
        if (exit_) exit_(a, state, layer);
    }

  private:
    Fn enter_, exit_;
};

// Registered as "TestRecorder": writes "<state>:enter" / "<state>:exit" to Journal().
class RecorderBehaviour : public eng::anim::StateMachineBehaviour {
  public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> j;
        return j;
    }
    void OnStateEnter(eng::anim::Animator&, std::string_view state, int) override {
        Journal().push_back(std::string(state) + ":enter");
    }
    void OnStateExit(eng::anim::Animator&, std::string_view state, int) override {
        Journal().push_back(std::string(state) + ":exit");
    }
};

class AnimFixture : public testing::Test {
  protected:
    AnimFixture() {
        eng::anim::RegisterAnimComponents();
        eng::anim::StateBehaviourRegistry::Register<RecorderBehaviour>("TestRecorder");
        eng::ComponentRegistry::Register<EventCounter>("TestEventCounter").Method("Hit", &EventCounter::Hit);
        RecorderBehaviour::Journal().clear();
    }

    // Exact binary-fraction frames, so times compare exactly.
    void Run(double seconds, double dt = 0.0625) {
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) h.RunFrame(dt);
    }

    testing_support::Harness h;
    testing_support::TempAssetFolder assets;
};

}  // namespace anim_test
