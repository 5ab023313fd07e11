// The sale boost's timeline: started by a rewarded ad, counted down by the one-second tick, restored from
// the saved seconds at start-up.
#include <gtest/gtest.h>

#include "DefineRows.h"
#include "Game/Data/UserDataSystem.h"
#include "Game/Systems/BoostSystem.h"
#include "support/Harness.h"

namespace {

constexpr int32_t kBoostTime = 180;

class Boost : public testing::Test {
  protected:
    void SetUp() override {
        // Loading comes first because Create decides from the saved seconds whether the boost
        // starts on.
        data.Load();
        boost.Create(&define);
    }
    int32_t Seconds() { return data.CurMode()->GetBoostTime().Value(); }
    bool On() const { return boost.IsBoostOnProperty.Value(); }

    // Members are destroyed in reverse order, so the harness outlives the user data and the boost.
    testing_support::Harness h;
    UserDataSystem data;
    BoostSystem boost;
    const Quilmar::Define define = DefineRows({{"boost_time", kBoostTime}});
};

TEST_F(Boost, RunsForBoostTimeTicksAndEndsInTheTickThatReachesZero) {
    EXPECT_EQ(boost.boost_time, kBoostTime);
    EXPECT_FALSE(On());
    std::vector<bool> flags;
    // Subscribed this way, the callback is not told the current value: the flag is off here, yet
    // the list checked at the end begins with true.
    auto sub = boost.IsBoostOnProperty.Subscribe([&](bool on) { flags.push_back(on); }, true);
    boost.AddBoosTime();
    EXPECT_TRUE(On());
    EXPECT_EQ(Seconds(), kBoostTime);
    // Starting at 1 makes 179 ticks, which take 180 down to 1 and leave the last tick to be
    // checked on its own.
    for (int i = 1; i < kBoostTime; ++i) boost.UpdateOneSecond();
    EXPECT_TRUE(On());
    EXPECT_EQ(Seconds(), 1);
    boost.UpdateOneSecond();
    EXPECT_FALSE(On()) << "off in the tick that lowers 1 to 0";
    EXPECT_EQ(Seconds(), 0);
    boost.UpdateOneSecond();
    EXPECT_EQ(Seconds(), 0) << "an ended boost counts nothing";
    // Two entries in all: ticks that leave the flag as it was notify nobody, the one after the end
    // included.
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
}

TEST_F(Boost, ABoostBoughtWhileOneRunsStartsOverInsteadOfAdding) {
    boost.AddBoosTime();
    for (int i = 0; i < 100; ++i) boost.UpdateOneSecond();
    ASSERT_EQ(Seconds(), kBoostTime - 100);
    boost.AddBoosTime();
    // Adding would give 80 + 180 = 260.
    EXPECT_EQ(Seconds(), kBoostTime);
    EXPECT_TRUE(On());
}

TEST_F(Boost, BoostOffClearsTheSecondsAndTheFlag) {
    boost.AddBoosTime();
    boost.BoostOff();
    EXPECT_FALSE(On());
    EXPECT_EQ(Seconds(), 0);
}

// Start-up reads the saved seconds: a boost left running goes on from there, none stays off.
TEST_F(Boost, CreateTurnsTheBoostOnExactlyWhenSecondsAreSaved) {
    struct Case {
        int32_t saved;
        bool on;
    };
    for (const Case c : {Case{40, true}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.saved);
        BoostSystem restarted;
        // Saved before Create, which reads the seconds once to set the flag.
        data.CurMode()->SetBoostTime(c.saved);
        restarted.Create(&define);
        EXPECT_EQ(restarted.IsBoostOnProperty.Value(), c.on);
        restarted.UpdateOneSecond();
        EXPECT_EQ(Seconds(), c.on ? c.saved - 1 : 0);
        // After one tick 40 becomes 39 and stays on, 1 becomes 0 and goes off, and 0 stays 0 and
        // off.
        EXPECT_EQ(restarted.IsBoostOnProperty.Value(), c.saved > 1);
    }
}

TEST_F(Boost, AMissingTunableIsLoggedAndLeavesTheBoostLength) {
    BoostSystem other;
    // A value unlike the usual 180 shows that Create leaves the field untouched when the row is
    // missing.
    other.boost_time = 7;
    const Quilmar::Define empty = DefineRows({});
    other.Create(&empty);
    EXPECT_EQ(other.boost_time, 7);
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "BoostSystem: Define has no row 'boost_time'"));
}

}  // namespace
