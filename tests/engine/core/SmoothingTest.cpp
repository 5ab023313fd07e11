/*
 * Checks SmoothDamp for floats and vectors by stepping it at 60 frames a second. The caller owns
 * the velocity and passes the same variable on each step, so every new motion needs its own or a
 * reset one. The tests look for steady approach without overshoot, the speed limit, and finite
 * results where a time or distance is zero.
 */
#include "engine/core/Smoothing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

constexpr float kDt = 1.f / 60.f;

TEST(SmoothingTest, FloatConvergesWithoutOvershootFromEitherSide) {
    const float starts[] = {-10.f, 0.f, 25.f, 1000.f};
    for (float start : starts) {
        SCOPED_TRACE(start);
        const float target = 5.f;
        float value = start, velocity = 0.f;
        float previousDistance = std::abs(target - start);
        for (int frame = 0; frame < 180; ++frame) {  // 3 s with smoothTime 0.3 s
            value = SmoothDamp(value, target, velocity, 0.3f, kDt);
            float distance = std::abs(target - value);
            // The small allowance covers rounding once the value has all but arrived.
            ASSERT_LE(distance, previousDistance + 1e-4f);
            ASSERT_TRUE(start <= target ? value <= target : value >= target) << value;
            previousDistance = distance;
        }
        EXPECT_NEAR(value, target, 1e-3f);
        EXPECT_NEAR(velocity, 0.f, 1e-2f);
    }
}

TEST(SmoothingTest, FloatTakesAboutSmoothTimeAndRespectsMaxSpeed) {
    float value = 0.f, velocity = 0.f;
    // 30 frames of 1/60 s make 0.5 s, equal to the smoothTime passed in.
    for (int frame = 0; frame < 30; ++frame) value = SmoothDamp(value, 10.f, velocity, 0.5f, kDt);
    EXPECT_GT(value, 2.f);  // half a smoothTime in: well on the way, not yet there
    EXPECT_LT(value, 8.f);

    value = 0.f;
    // Speed left over from the first motion would otherwise carry into this one.
    velocity = 0.f;
    const float maxSpeed = 2.f;
    for (int frame = 0; frame < 120; ++frame) {
        float next = SmoothDamp(value, 100.f, velocity, 0.1f, kDt, maxSpeed);
        // At most 2/60, about 0.033 units a frame, with 1% of slack for rounding. Over 120 frames
        // that adds up to the 4 units expected below.
        ASSERT_LE(next - value, maxSpeed * kDt * 1.01f);
        value = next;
    }
    EXPECT_NEAR(value, 4.f, 0.5f);  // about 2 s at the speed limit
}

TEST(SmoothingTest, ZeroDeltaTimeChangesNothingAndStaysFinite) {
    float velocity = 3.f;
    // With no time passed, a velocity worked out as distance over time would be 0/0, so both value
    // and velocity must come back untouched.
    EXPECT_EQ(SmoothDamp(1.f, 1.f, velocity, 0.2f, 0.f), 1.f);
    EXPECT_EQ(velocity, 3.f);
    Vec2 v2{};
    // Start and target coincide, so the direction between them has no length to divide by.
    EXPECT_EQ(SmoothDamp(Vec2{1, 1}, Vec2{1, 1}, v2, 0.2f, kDt), (Vec2{1, 1}));
    EXPECT_TRUE(std::isfinite(v2.x) && std::isfinite(v2.y));
    float v = 0.f;
    EXPECT_TRUE(std::isfinite(SmoothDamp(0.f, 1.f, v, 0.f, kDt)));  // smoothTime 0 is clamped
}

TEST(SmoothingTest, VectorsConvergeAlongTheLineWithoutPassingTheTarget) {
    const Vec3 target{3.f, -4.f, 2.f};
    Vec3 value{}, velocity{};
    for (int frame = 0; frame < 240; ++frame) {
        // The fraction below is 0 at the origin and 1 at the target: (1.5, -2, 1) gives 14.5 / 29
        // = 0.5.
        value = SmoothDamp(value, target, velocity, 0.25f, kDt);
        // Moving from the origin toward the target: the projection on the direction never exceeds it.
        float along = (value.x * target.x + value.y * target.y + value.z * target.z) /
                      (target.x * target.x + target.y * target.y + target.z * target.z);
        ASSERT_LE(along, 1.f + 1e-5f);
        ASSERT_GE(along, 0.f);
    }
    EXPECT_LT(Vec3::Distance(value, target), 1e-3f);

    Vec2 pos{10.f, 0.f}, vel{};
    for (int frame = 0; frame < 240; ++frame) {
        // At no more than 5 units a second the 10 units need at least 2 s, and the loop gives 4 s.
        pos = SmoothDamp(pos, Vec2{0.f, 0.f}, vel, 0.25f, kDt, 5.f);
        ASSERT_GE(pos.x, 0.f);
    }
    EXPECT_LT(pos.Length(), 1e-3f);
}

}  // namespace
}  // namespace eng
