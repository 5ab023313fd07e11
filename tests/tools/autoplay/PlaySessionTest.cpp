// One play of the real game: a report line per game minute, and each invariant broken on the real stage
// (a balance set behind the save owner's back, an item nobody holds, a customer who never moves) ends
// the play with status 2 and the rule named.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>

#include "Game/Data/UserDataSystem.h"
#include "Game/World/Consumer.h"
#include "Game/World/FacilityComponent.h"
#include "Game/World/InGameStage.h"
#include "autoplay/AutoplayRun.h"
#include "autoplay/PlaySession.h"
#include "tools/autoplay/AutoplayTestKit.h"

namespace {

// A stream whose text the test reads afterwards.
class Captured {
  public:
    Captured() : file(open_memstream(&buffer, &size)) {}
    ~Captured() {
        std::fclose(file);
        std::free(buffer);
    }
    std::FILE* File() { return file; }
    std::vector<std::string> Lines() {
        std::fflush(file);
        std::vector<std::string> lines;
        std::istringstream in(std::string(buffer, size));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::string Last() {
        const std::vector<std::string> lines = Lines();
        return lines.empty() ? std::string() : lines.back();
    }

  private:
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* file;
};

class PlayFixture : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(booted.playable) << booted.error; }

    // Steps until the play ends (at most `frames`); its status, none when it went on.
    std::optional<int> StepUntilOver(autoplay::PlaySession& play, int frames) {
        for (int i = 0; i < frames; ++i)
            if (std::optional<int> status = play.Step()) return status;
        return std::nullopt;
    }

    autoplay_test::Booted booted;
    autoplay::AutoplayOptions options;
    Captured out;
    Captured err;
};

TEST_F(PlayFixture, PrintsOneLineAGameMinuteAndOneAtAnEndBetweenMinutes) {
    options.minutes = 1.25;
    autoplay::PlaySession play(booted.game, options, out.File(), err.File());
    EXPECT_EQ(play.Run(), autoplay::kExitPlayed);
    const std::vector<std::string> lines = out.Lines();
    ASSERT_EQ(lines.size(), 2u);
    const std::regex format(
        "t=(\\d+) stage=1 money=\\d+ open=\\d+ served=\\d+ fps=\\d+ credited=\\d+ paid=\\d+ items=\\d+ "
        "customers=\\d+ queue=\\d+ load=\\d+ wait=\\d+ cooked=\\d+ dishsold=\\d+ naps=\\d+ wakes=\\d+ "
        "breaks=\\d+ repairs=\\d+ vehiclein=\\d+ vehicleout=\\d+ levels=\\d+ upgrades=\\d+ navi=\\d+ "
        "goal=[a-z]+");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, format)) << lines[0];
    EXPECT_EQ(m[1], "60");
    ASSERT_TRUE(std::regex_match(lines[1], m, format)) << lines[1];
    EXPECT_EQ(m[1], "75");
    EXPECT_GE(booted.game.Seconds(), 75.0);
    EXPECT_LT(booted.game.Seconds(), 75.1);
}

TEST_F(PlayFixture, MoneyFromTheSaveOwnerIsExplainedMoneySetBehindItsBackIsNot) {
    autoplay::PlaySession play(booted.game, options, out.File(), err.File());
    UserDataSystem& data = *booted.game.Data();
    // A sale, and an unlock spot's charge with what its record says it took.
    data.SetReward(1, 1, eng::BigInteger(250), true);
    data.SetReward(1, 1, eng::BigInteger(-40), true);
    data.CurMode()->GetStageData().FindFacilityData(1)->MoneyCount += eng::BigInteger(40);
    ASSERT_EQ(StepUntilOver(play, 5), std::nullopt) << out.Last();
    EXPECT_EQ(play.Checks().Money().Credited(), eng::BigInteger(250));
    EXPECT_EQ(play.Checks().Money().Paid(), eng::BigInteger(40));

    data.CurMode()->SetMoney(eng::BigInteger(999));
    EXPECT_EQ(StepUntilOver(play, 1), autoplay::kExitInvariant);
    const std::vector<std::string> lines = out.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(
        lines.back(),
        "invariant broken: money: the money is 999 but the start 100 + credits 250 - payments 40 make 310");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].rfind("t=", 0), 0u) << "the state when it broke comes first";
}

TEST_F(PlayFixture, AnItemOfTheStagesPoolMustAlwaysBeHeldSomewhere) {
    autoplay::PlaySession play(booted.game, options, out.File(), err.File());
    InGameStage& stage = *booted.game.Stage();
    OtterBase& player = *booted.game.Player();
    eng::Ref<FishComponent> item;
    stage.CreateFish(&player.GetSceneObject(), 1, FishComponent::State::None,
                     [&item](FishComponent* fish) { item = fish; });
    ASSERT_TRUE(item) << "the pool had an idle item";
    // In the player's hands (the flight there and the landing) it is accounted for.
    player.AddFish(item.Get());
    ASSERT_EQ(StepUntilOver(play, 30), std::nullopt) << out.Last();
    EXPECT_EQ(play.Checks().Items().InPlay(), 1u);
    // Back in the pool while the player still holds it: out of play, yet held.
    item->ClearObj();
    EXPECT_EQ(StepUntilOver(play, 1), autoplay::kExitInvariant);
    EXPECT_EQ(
        out.Last(),
        "invariant broken: item accounting: item 1 (kind 1) is out of play (back in the item pool) but the "
        "player's load still holds it");
}

TEST_F(PlayFixture, AnItemHandedOutAndHeldNowhereIsNamed) {
    autoplay::PlaySession play(booted.game, options, out.File(), err.File());
    booted.game.Stage()->CreateFish(nullptr, 2, FishComponent::State::None);
    EXPECT_EQ(StepUntilOver(play, 1), autoplay::kExitInvariant);
    EXPECT_EQ(out.Last(),
              "invariant broken: item accounting: item 1 (kind 2) is held nowhere and not in flight");
}

TEST_F(PlayFixture, ACustomerWhoNeverMovesBreaksTheWaitLimit) {
    options.waitLimitSeconds = 3;
    autoplay::PlaySession play(booted.game, options, out.File(), err.File());
    // A customer with a route (the counter and the first rack open) that cannot walk: stuck on its way.
    InGameStage& stage = *booted.game.Stage();
    for (int32_t idx : {1000, 1}) {
        FacilityComponent* facility = stage.FindFacility(idx);
        ASSERT_NE(facility, nullptr);
        facility->GetFacilityData()->IsOpen = true;
        facility->Init();
    }
    stage.CreateConsumer(1, stage.GetStartWayPoint(), [](Consumer* c) { c->CurrentMoveSpeed = 0.f; });
    const double since = booted.game.Seconds();
    EXPECT_EQ(StepUntilOver(play, 400), autoplay::kExitInvariant);
    EXPECT_NEAR(booted.game.Seconds() - since, 3, 0.1);
    const std::string broken = out.Last();
    EXPECT_EQ(broken.rfind("invariant broken: customer wait: customer 1 has stood at (", 0), 0u) << broken;
    EXPECT_NE(broken.find("for 3 s (limit 3 s)"), std::string::npos) << broken;
}

}  // namespace
