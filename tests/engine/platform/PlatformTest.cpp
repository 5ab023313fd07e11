/*
 * Checks the platform's start-up values and the overrides tests may place on its kind and on
 * network reachability. The overrides are static state shared by the whole process, so each test
 * that sets one ends by clearing it with nullopt.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// The frame loop and the renderer rely on these start-up values before anything sets them.
TEST(PlatformTest, DesktopDefaultsUntilTheGameChangesThem) {
    EXPECT_EQ(Platform::Kind(), PlatformKind::Other);
    EXPECT_EQ(Platform::TargetFrameRate(), 60);
    EXPECT_TRUE(Platform::VSync());
    EXPECT_EQ(Platform::ScreenWidth(), 1080);
    EXPECT_EQ(Platform::ScreenHeight(), 1920);
    EXPECT_EQ(Platform::ScreenDpi(), 0.0f);
}

TEST(PlatformTest, KindOverrideForTestsCanBeUndone) {
    for (PlatformKind kind : {PlatformKind::Android, PlatformKind::IOS, PlatformKind::Other}) {
        Platform::SetKindForTests(kind);
        EXPECT_EQ(Platform::Kind(), kind);
    }
    // Set to something other than the desktop value first, so that the undo has a visible effect.
    Platform::SetKindForTests(PlatformKind::IOS);
    Platform::SetKindForTests(std::nullopt);
    EXPECT_EQ(Platform::Kind(), PlatformKind::Other);
}

TEST(PlatformTest, ReachableOnDesktopUnlessATestSaysOffline) {
    EXPECT_TRUE(Platform::InternetReachable());
    Platform::SetInternetReachableForTests(false);
    EXPECT_FALSE(Platform::InternetReachable());
    Platform::SetInternetReachableForTests(true);
    EXPECT_TRUE(Platform::InternetReachable());
    // Clearing is tried from false, because from true a clear that did nothing would look the
    // same.
    Platform::SetInternetReachableForTests(false);
    Platform::SetInternetReachableForTests(std::nullopt);
    EXPECT_TRUE(Platform::InternetReachable());
}

}  // namespace
}  // namespace eng
