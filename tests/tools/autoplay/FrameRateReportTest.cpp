// The driver's frame-rate report: which frames count as play and which as a stage loading or unloading,
// and the line it prints. No timing is asserted: the wall seconds are told to the tally.
#include <gtest/gtest.h>

#include <string>

#include "autoplay/AutoplayOptions.h"
#include "autoplay/FrameRateReport.h"
#include "autoplay/HeadlessGame.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace {

using autoplay::FrameRateTally;

TEST(FrameRateTally, PlayFramesGiveTheRateAndStageChangesTheirLongestBeforeAndAfterPlayBegan) {
    FrameRateTally tally;
    tally.Add(0.300, true, 0.1);  // the boot: not in the rate
    tally.Add(0.100, true, 0.2);
    tally.Add(0.002, false, 10.0);
    tally.Add(0.004, false, 10.1);
    tally.Add(0.002, false, 10.2);
    tally.Add(0.030, true, 11.5);  // a move to another stage
    tally.Add(0.010, true, 12.0);
    tally.Add(0.001, false, 13.0);
    EXPECT_EQ(tally.BootFrames(), 2);
    EXPECT_EQ(tally.PlayFrames(), 4);
    EXPECT_EQ(tally.MoveFrames(), 2);
    EXPECT_EQ(
        tally.Line(false),
        "frame-rate drawn=0 frames=4 fps=444 mean_ms=2.250 longest_ms=4.00 longest_at_t=10.10 "
        "boot_frames=2 longest_boot_ms=300.00 move_frames=2 longest_move_ms=30.00 longest_move_at_t=11.50");
    EXPECT_EQ(
        FrameRateTally().Line(true),
        "frame-rate drawn=1 frames=0 fps=0 mean_ms=0.000 longest_ms=0.00 longest_at_t=0.00 boot_frames=0 "
        "longest_boot_ms=0.00 move_frames=0 longest_move_ms=0.00 longest_move_at_t=0.00")
        << "a run without frames reports zeros, not a division by zero";
}

// The boot (catalog, boot scene, cover, the stage arriving) counts as a stage change; once the stage
// plays, every frame is play.
TEST(FrameRateReport, TheBootIsAStageChangeAndPlayAfterItIsPlay) {
    testing_support::TempFolder folder;
    autoplay::HeadlessGame game({testing_support::Harness::AssetsDir(), folder.Root(), 1, 1});
    autoplay::AutoplayOptions options;
    options.frameRate = true;
    autoplay::FrameRateReport report(game, options);
    std::string error;
    ASSERT_TRUE(report.Begin(&error)) << error;
    ASSERT_EQ(game.Boot(&error), autoplay::HeadlessGame::Booted::Playable) << error;
    const int64_t seen = report.Tally().BootFrames() + report.Tally().PlayFrames();
    EXPECT_EQ(static_cast<uint64_t>(seen), game.Frames()) << "every frame is seen";
    EXPECT_GT(report.Tally().BootFrames(), 10);
    const int64_t playBefore = report.Tally().PlayFrames();
    for (int i = 0; i < 30; ++i) game.RunFrame();
    EXPECT_EQ(report.Tally().PlayFrames() - playBefore, 30);
    EXPECT_EQ(report.Tally().MoveFrames(), 0);
}

}  // namespace
