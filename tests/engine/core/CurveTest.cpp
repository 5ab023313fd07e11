/*
 * Evaluates keyframe curves at chosen times, compares the results with values worked out by
 * formula, and then checks how curves are read from JSON. A key holds a time, a value, an incoming
 * and an outgoing tangent, and evaluation blends the two keys around the requested time with cubic
 * Hermite weights. Times outside the keys take the value of the nearest end key. The JSON tests
 * cover default tangents as well as the messages for bad input.
 */
#include "engine/core/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

TEST(CurveTest, LinearAndEaseInOutHitTheirKnownShapes) {
    Curve linear = Curve::Linear(0.f, 2.f, 2.f, 6.f);
    Curve ease = Curve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    struct Case {
        float t, linear, ease;
    };
    // The line climbs from 2 to 6 over two seconds, so 0.25 gives 2 + 0.25 * 2 = 2.5. The ease
    // follows 3t² - 2t³, which at 0.25 is 0.1875 - 0.03125 = 0.15625. The rows at -1 and 10 show
    // the clamping.
    const Case cases[] = {
        {-1.f, 2.f, 0.f}, {0.f, 2.f, 0.f},  {0.25f, 2.5f, 0.15625f}, {0.5f, 3.f, 0.5f},
        {1.f, 4.f, 1.f},  {1.5f, 5.f, 1.f}, {2.f, 6.f, 1.f},         {10.f, 6.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(linear.Evaluate(c.t), c.linear, 1e-5f);
        EXPECT_NEAR(ease.Evaluate(c.t), c.ease, 1e-5f);
    }
    // Ease-in-out starts and ends flat: tiny steps near the ends change the value far less than in the
    // middle.
    EXPECT_LT(ease.Evaluate(0.01f), 0.001f);
    // The ease has slope 1.5 at its middle, so a step of 0.01 moves the value by about 0.015.
    EXPECT_GT(ease.Evaluate(0.51f) - ease.Evaluate(0.5f), 0.01f);
}

TEST(CurveTest, HermiteUsesTangentsScaledBySegmentLength) {
    // value(s) = h10 * span * out0 for flat ends at 0 with out0 = 1 over a segment of length 2.
    Curve curve({{0.f, 0.f, 0.f, 1.f}, {2.f, 0.f, 0.f, 0.f}});
    // Time 0.5 in a segment of length 2 is s = 0.25. The weight is then 0.140625, and multiplying
    // by the length gives 0.28125. Without that factor the slope would depend on the key spacing.
    const float s = 0.25f;
    const float expected = (s * s * s - 2 * s * s + s) * 2.f * 1.f;
    EXPECT_NEAR(curve.Evaluate(0.5f), expected, 1e-6f);
    // Same slope at the start as the tangent says.
    EXPECT_NEAR((curve.Evaluate(1e-3f) - curve.Evaluate(0.f)) / 1e-3f, 1.f, 1e-2f);
}

TEST(CurveTest, KeysAreSortedAndEdgeCasesAreDefined) {
    // The keys are given out of order on purpose, and AddKey then inserts one between existing
    // keys. Evaluation relies on ascending times in both cases.
    Curve curve({{1.f, 10.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 0.f}, {2.f, 20.f, 0.f, 0.f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 10.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.f), 0.f);
    curve.AddKey({1.5f, 100.f, 0.f, 0.f});
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 100.f);
    ASSERT_EQ(curve.Keys().size(), 4u);
    for (size_t i = 1; i < curve.Keys().size(); ++i)
        EXPECT_LE(curve.Keys()[i - 1].time, curve.Keys()[i].time);

    EXPECT_EQ(Curve().Evaluate(3.f), 0.f);
    EXPECT_EQ(Curve({{5.f, 7.f, 0.f, 0.f}}).Evaluate(-100.f), 7.f);
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 0.f);  // NaN time reads the first key

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite outgoing tangent turns the segment into a step: the first value holds until the
    // next key's time is reached, with no blending and no NaN from the infinity.
    Curve stepped({{0.f, 1.f, 0.f, inf}, {1.f, 5.f, 0.f, 0.f}});
    EXPECT_EQ(stepped.Evaluate(0.99f), 1.f);
    EXPECT_EQ(stepped.Evaluate(1.f), 5.f);
}

TEST(CurveTest, FromJsonReadsKeysWithOptionalTangents) {
    std::string error;
    auto curve =
        Curve::FromJson(nlohmann::json::parse(R"([{"t":1,"v":1}, {"t":0,"v":0,"out":2,"in":-1}])"), &error);
    ASSERT_TRUE(curve.has_value()) << error;
    ASSERT_EQ(curve->Keys().size(), 2u);
    EXPECT_EQ(curve->Keys()[0].outTangent, 2.f);
    EXPECT_EQ(curve->Keys()[0].inTangent, -1.f);
    EXPECT_EQ(curve->Keys()[1].inTangent, 0.f);
    EXPECT_EQ(curve->Keys()[1].outTangent, 0.f);
    EXPECT_TRUE(Curve::FromJson(nlohmann::json::array(), nullptr).has_value());
}

// Each row must name its problem in the message, and parsing must fail the same way when the
// caller passes no error string.
TEST(CurveTest, FromJsonRejectsMalformedKeysWithAMessage) {
    struct Case {
        const char* json;
        const char* messagePart;
    };
    // The value 1e300 is a valid double in JSON but does not fit in a float, so it is refused
    // instead of becoming infinity. The misspelled "inn" is an error because it would otherwise
    // silently leave the tangent at 0.
    const Case cases[] = {
        {R"({"t":0,"v":0})", "array"},
        {R"([1, 2])", "key 0: expected an object"},
        {R"([{"t":0,"v":0}, {"v":1}])", "key 1: missing \"t\""},
        {R"([{"t":0}])", "missing \"v\""},
        {R"([{"t":"0","v":0}])", "\"t\" must be a number"},
        {R"([{"t":0,"v":0,"in":null}])", "\"in\" must be a number"},
        {R"([{"t":0,"v":1e300}])", "\"v\" is out of range"},
        {R"([{"t":0,"v":0,"inn":1}])", "unknown field \"inn\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(Curve::FromJson(nlohmann::json::parse(c.json), &error).has_value());
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
        EXPECT_FALSE(Curve::FromJson(nlohmann::json::parse(c.json), nullptr).has_value());
    }
}

}  // namespace
}  // namespace eng
