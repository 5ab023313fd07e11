#pragma once
// Shared fixture for tween tests: a fresh engine, a few objects, and exact frame steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/Harness.h"

namespace eng::tween::testing_tween {

// A stand-in for the UI toolkit's image/text/canvas group.
class FakeFadeable : public Component, public IFadeable {
  public:
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    float alpha = 1.f;
};

class TweenFixture : public testing::Test {
  protected:
    TweenFixture() {
        a = SceneObject::Create("A");
        b = SceneObject::Create("B");
    }

    // Frames of `dt` seconds until `seconds` have passed (dt chosen so the sum is exact).
    void Run(double seconds, double dt = 0.125) {
        int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) h.RunFrame(dt);
    }
    void Frame(double dt = 0.125) { h.RunFrame(dt); }

    float Ax() const { return a->GetTransform().Position().x; }

    testing_support::Harness h;
    Ref<SceneObject> a, b;
    std::vector<std::string> log;
};

}  // namespace eng::tween::testing_tween
