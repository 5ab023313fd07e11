/*
 * Checks small helpers: switching an object's active flag, the screen diagonal in inches, the text
 * of record count keys and a percentage. Screen size and density are static platform state, which
 * the diagonal test sets for each case and puts back at the end. Warnings and messages are read
 * from the harness log.
 */
#include "Quilmar/Utility/Utility.h"

#include <gtest/gtest.h>
#include <cmath>
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "support/Harness.h"

namespace {

// Counts the engine's enable and disable callbacks, which show real changes of the active state
// that the flag alone would not reveal.
class EnableCounter : public eng::Component {
  public:
    int enables = 0, disables = 0;

  protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

TEST(UtilityTest, SetActiveCheckComparesTheObjectsOwnFlag) {
    testing_support::Harness h;
    eng::SceneObject* parent = eng::SceneObject::Create("Parent");
    eng::SceneObject* child = eng::SceneObject::Create("Child", parent);
    auto* counter = child->AddComponent<EnableCounter>();
    parent->SetActive(false);
    ASSERT_TRUE(child->ActiveSelf());

    Quilmar::Utility::SetActiveCheck(child, true);  // already set, though inactive through its parent
    EXPECT_TRUE(child->ActiveSelf());
    ProjectUtility::SetActiveCheck(child, false);
    EXPECT_FALSE(child->ActiveSelf());
    parent->SetActive(true);
    EXPECT_FALSE(child->ActiveInHierarchy());
    Quilmar::Utility::SetActiveCheck(child, true);
    EXPECT_TRUE(child->ActiveInHierarchy());
    // The first enable comes from adding the component, the one disable from switching the parent
    // off, and the second enable from the last SetActiveCheck. Changing the child's flag under an
    // inactive parent fires nothing.
    EXPECT_EQ(counter->enables, 2);
    EXPECT_EQ(counter->disables, 1);
    Quilmar::Utility::SetActiveCheck(nullptr, true);  // ignored
}

TEST(UtilityTest, DeviceDiagonalUsesTheDensityOrAFallback) {
    struct Case {
        int width, height;
        float dpi;
        float inches;
    };
    // The diagonal is the hypotenuse of both sides divided by the density: 300 by 400 at 100 dpi
    // is 3 by 4 inches, so 5. Zero, negative and NaN densities use the fallback.
    const float fallback = Quilmar::Utility::kFallbackDpi;
    const Case cases[] = {
        {1080, 1920, 480.f, std::hypot(1080.f / 480.f, 1920.f / 480.f)},
        {300, 400, 100.f, 5.f},
        {1080, 1920, 0.f, std::hypot(1080.f / fallback, 1920.f / fallback)},  // unknown
        {1080, 1920, -3.f, std::hypot(1080.f / fallback, 1920.f / fallback)},
        {1080, 1920, std::nanf(""), std::hypot(1080.f / fallback, 1920.f / fallback)},
    };
    testing_support::Harness h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        eng::Platform::SetScreenSize(c.width, c.height);
        eng::Platform::SetScreenDpi(c.dpi);
        // Cleared for each case so that the message found below belongs to this call.
        h.Log().Clear();
        float inches = Quilmar::Utility::DeviceDiagonalSizeInInches();
        EXPECT_TRUE(std::isfinite(inches));
        EXPECT_NEAR(inches, c.inches, 1e-4);
        EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Log, "Getting device inches: "));
    }
    eng::Platform::SetScreenSize(1080, 1920);
    eng::Platform::SetScreenDpi(0.f);
}

TEST(UtilityTest, RecordCountKeysAndPercent) {
    testing_support::Harness h;
    using K = Config::RecordCountKeys;
    EXPECT_EQ(ProjectUtility::GetRecordCountText(K::Init), "Init");
    // This key takes no number, so the 4 is ignored without a warning. StartStage does expect one:
    // without it the plain name is returned and a warning logged.
    EXPECT_EQ(ProjectUtility::GetRecordCountText(K::Navi_Start, 4), "Navi_Start");
    EXPECT_EQ(ProjectUtility::GetRecordCountText(K::StartStage, 3), "StartStage_3");
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(ProjectUtility::GetRecordCountText(K::StartStage), "StartStage");
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Warning), 1);
    // 250 * 12 / 100 = 30.
    EXPECT_FLOAT_EQ(ProjectUtility::PercentCalc(250.f, 12.f), 30.f);
    EXPECT_FLOAT_EQ(ProjectUtility::PercentCalc(3.f, 50.f), 1.5f);
}

}  // namespace
