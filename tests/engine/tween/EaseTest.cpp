// Easing curves: values at the ends and the middle, and the in/out mirror relation between pairs.
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace eng::tween {
namespace {

struct EaseCase {
    Ease ease;
    float atHalf;
};

// Middle values from the closed forms (Back overshoot 1.70158, Elastic period 1/3 resp. 1/4.5).
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f},       {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::OutBounce, 0.765625f},
};

TEST(TweenEase, EndsAreExactAndTheMiddleMatchesTheCurve) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_EQ(Evaluate(c.ease, 0.f), 0.f);
        EXPECT_EQ(Evaluate(c.ease, 1.f), 1.f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
        // Outside 0..1 the progress is clamped, never extrapolated.
        EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.f);
        EXPECT_EQ(Evaluate(c.ease, 3.f), 1.f);
    }
}

TEST(TweenEase, DefaultIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(TweenEase, OutCurvesMirrorTheirInCurves) {
    const std::pair<Ease, Ease> pairs[] = {{Ease::InQuad, Ease::OutQuad},
                                           {Ease::InCubic, Ease::OutCubic},
                                           {Ease::InBack, Ease::OutBack},
                                           {Ease::InElastic, Ease::OutElastic}};
    for (auto [in, out] : pairs) {
        SCOPED_TRACE(EaseName(out));
        for (float t : {0.1f, 0.3f, 0.7f, 0.9f})
            EXPECT_NEAR(Evaluate(out, t), 1.f - Evaluate(in, 1.f - t), 1e-5f);
    }
}

TEST(TweenEase, InOutCurvesAreInThenOut) {
    // The first half is the In curve on doubled time, halved; the second half mirrors it.
    const std::pair<Ease, Ease> pairs[] = {{Ease::InQuad, Ease::InOutQuad},
                                           {Ease::InCubic, Ease::InOutCubic}};
    for (auto [in, inOut] : pairs) {
        SCOPED_TRACE(EaseName(inOut));
        for (float t : {0.1f, 0.2f, 0.4f}) {
            EXPECT_NEAR(Evaluate(inOut, t), Evaluate(in, 2.f * t) / 2.f, 1e-6f);
            EXPECT_NEAR(Evaluate(inOut, 1.f - t), 1.f - Evaluate(in, 2.f * t) / 2.f, 1e-6f);
        }
    }
}

TEST(TweenEase, OvershootingCurvesLeaveTheRangeOnTheirSide) {
    float lowest = 1.f, highest = 0.f;
    for (int i = 1; i < 100; ++i) {
        float t = static_cast<float>(i) / 100.f;
        lowest = std::min(lowest, Evaluate(Ease::InBack, t));
        highest = std::max(highest, Evaluate(Ease::OutBack, t));
    }
    EXPECT_NEAR(lowest, -0.1f, 0.01f);  // Back overshoots by about 10%
    EXPECT_NEAR(highest, 1.1f, 0.01f);
    for (int i = 0; i <= 100; ++i) {
        float b = Evaluate(Ease::OutBounce, static_cast<float>(i) / 100.f);
        EXPECT_GE(b, 0.f);
        EXPECT_LE(b, 1.f);
    }
}

}  // namespace
}  // namespace eng::tween
