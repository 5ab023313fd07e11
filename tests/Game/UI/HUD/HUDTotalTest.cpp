// The HUD on the booted game: the ride's seconds and marker, the currency bar and its mirrors, the
// buttons that follow an unlock, the upgrade button of a first play, a move to the next stage and a
// language change.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/StageStartGrant.h"
#include "Game/Systems/GameNotificationSystem.h"
#include "Game/Systems/VehicleSystem.h"
#include "Game/UI/Component/LocalizeString.h"
#include "Game/UI/HUD/HudTestKit.h"
#include "Game/UI/HUD/HudTop.h"
#include "Game/World/FacilityComponent.h"
#include "Game/World/InGameStage.h"
#include "Quilmar/Table/Define/StageInfo.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

using hud_test::Booted;

constexpr int32_t kUnlockFacility = 5;  // opens the boost and the next-stage button on stage 1
constexpr int kStage2Seed = 500;

std::string Money(int64_t amount) {
    return ProjectUtility::CalculateMoneyToString(eng::BigInteger(amount));
}

TEST(HUDTotal, CountsARideDownAndEndsItInTheTickThatReachesZero) {
    Booted b;
    ASSERT_TRUE(b.booted);
    VehicleSystem& vehicles = b.game.Root()->VehicleSystem();
    // Created with no ride running.
    EXPECT_EQ(b.RideText(), "0s");
    EXPECT_FALSE(b.RideMarkerShown());
    EXPECT_FALSE(vehicles.IsAdEquipVehicle);

    vehicles.AdVehicleActive(true);
    EXPECT_EQ(b.RideText(), "1m 0s");
    EXPECT_TRUE(b.RideMarkerShown());
    vehicles.AdVehiceTimeProperty.SetValue(2);
    vehicles.OneSecondUpdate(true, nullptr);
    EXPECT_EQ(b.RideText(), "1s");
    EXPECT_TRUE(b.RideMarkerShown());
    vehicles.OneSecondUpdate(true, nullptr);
    EXPECT_EQ(b.RideText(), "0s");
    EXPECT_FALSE(b.RideMarkerShown()) << "the ride ended in the tick that reached 0";
    EXPECT_FALSE(vehicles.IsAdEquipVehicle);
    EXPECT_EQ(b.game.Mode().GetPlayerData().VehiclePropertyIdx.Value(), 0);
}

// The HUD's bar and a HudTop bar follow the same rules: the cash text shows the cash mirror, the money
// text the real balance, written whenever the money mirror moves (and only then).
TEST(HUDTotal, CashFollowsItsMirrorAndMoneyShowsTheRealBalanceWhenItsMirrorMoves) {
    Booted b;
    ASSERT_TRUE(b.booted);
    UserDataSystem& data = b.game.Data();
    eng::SceneObject* topObject = eng::SceneObject::Create("Top");
    topObject->SetActive(false);
    HudTop* top = topObject->AddComponent<HudTop>();
    top->CashText = topObject->AddComponent<eng::ui::Text>();
    top->MoneyText = eng::SceneObject::Create("Money", topObject)->AddComponent<eng::ui::Text>();
    topObject->SetActive(true);

    struct Bar {
        const char* name;
        std::function<std::string()> cash, money;
    };
    const Bar bars[] = {
        {"HUDTotal", [&] { return b.CashText(); }, [&] { return b.MoneyText(); }},
        {"HudTop", [&] { return top->CashText->GetText(); }, [&] { return top->MoneyText->GetText(); }}};
    const int64_t money = 100;  // the first run's grant
    ASSERT_EQ(b.game.Mode().GetMoney().Value(), money);
    ASSERT_EQ(data.Cash.Value(), 0);
    for (const Bar& bar : bars) {
        EXPECT_EQ(bar.cash(), "0") << bar.name;
        EXPECT_EQ(bar.money(), Money(money)) << bar.name;
    }

    data.SetReward(1, 2, eng::BigInteger(30), false);    // cash, mirror left behind (an icon in flight)
    data.SetReward(1, 1, eng::BigInteger(2000), false);  // money, the same
    for (const Bar& bar : bars) {
        EXPECT_EQ(bar.cash(), "0") << bar.name;
        EXPECT_EQ(bar.money(), Money(money)) << bar.name;
    }
    data.SetHUDUIReward(1, 2, eng::BigInteger(10));
    data.SetReward(1, 1, eng::BigInteger(5), true);  // the money mirror moves by 5
    for (const Bar& bar : bars) {
        EXPECT_EQ(bar.cash(), "10") << bar.name << ": the mirror's own value";
        EXPECT_EQ(bar.money(), Money(money + 2005)) << bar.name << ": the whole real balance";
    }
    data.SyncHUDCurrency(2);
    for (const Bar& bar : bars) EXPECT_EQ(bar.cash(), "30") << bar.name;
}

TEST(HUDTotal, TheBoostAndNextStageButtonsAppearWhenTheirFacilityOpens) {
    Booted b;
    ASSERT_TRUE(b.booted);
    HUDTotal* hud = b.Hud();
    FacilityComponent* unlocking = b.game.Stage()->FindFacility(kUnlockFacility);
    ASSERT_NE(unlocking, nullptr);
    ASSERT_FALSE(unlocking->IsOpenFacility());
    EXPECT_FALSE(Booted::Shown(hud->GetBoostBtn()));
    EXPECT_FALSE(Booted::Shown(hud->GetNextStageBtn()));

    unlocking->OpenFacility();
    EXPECT_TRUE(Booted::Shown(hud->GetBoostBtn()));
    EXPECT_TRUE(Booted::Shown(hud->GetNextStageBtn()));
}

// A first play on stage 1 hides the upgrade button 1 s after the stage arrived; a stage whose first
// customer facility is open shows it again at its delayed start, 2 s after its set-up.
TEST(HUDTotal, AFirstPlayHidesTheUpgradeButtonAndTheStageOneStartShowsIt) {
    std::vector<uint8_t> save;
    {
        Booted first({}, false);
        ASSERT_TRUE(first.booted);
        EXPECT_FALSE(Booted::Shown(first.Hud()->GetUpgradeBtn())) << "a fresh player's first play";
        const Quilmar::StageInfoData* row = Quilmar::Tables::Find<Quilmar::StageInfo>()->GetData(1);
        ASSERT_NE(row, nullptr);
        first.game.Stage()->FindFacility(row->consumerfirst_idx())->OpenFacility();
        first.game.Data().Save(true);
        save = first.game.SaveBytes();
    }
    shell_test::Game::Options options;
    options.save = save;
    shell_test::Game game(options);
    ASSERT_TRUE(game.BootToStage());
    const double arrived = eng::Time::UnscaledTimeSinceStart();
    const auto upgradeShown = [&] {
        HUDTotal* hud = game.Root()->UISystem().GetUI<HUDTotal>();
        return hud && Booted::Shown(hud->GetUpgradeBtn());
    };
    EXPECT_TRUE(upgradeShown()) << "the template's state";
    game.H().RunSeconds(1.5);
    EXPECT_FALSE(upgradeShown()) << "still a first play: the guidance has not run";
    ASSERT_TRUE(game.H().RunUntil(upgradeShown, 120));
    EXPECT_GE(eng::Time::UnscaledTimeSinceStart() - arrived, 1.9);
}

// The move to stage 2: the old stage's notices leave the row at once and never come back, the money
// text shows the new seed money and both unlock buttons are there (unlocked on every later stage).
TEST(HUDTotal, AMoveToTheNextStageClearsTheRowAndShowsTheNewStage) {
    Booted b;
    ASSERT_TRUE(b.booted);
    GameNotificationSystem& notices = b.game.Root()->GameNotification();
    notices.AddNoti(NoticeComponent::NoticeType::Nap, &b.game.Stage()->GetSceneObject());
    ASSERT_EQ(b.ShownIcons().size(), 1u);
    InGameTycoon* before = b.game.Tycoon();

    b.game.Root()->InGameSystem().NextGameStage(false);
    EXPECT_TRUE(b.ShownIcons().empty());
    ASSERT_TRUE(b.game.H().RunUntil(
        [&] {
            return b.game.Tycoon() != before && b.game.Stage() &&
                   StageStartGrant::SeedMoneyCredited(b.game.Data(), 2);
        },
        300));
    EXPECT_EQ(b.MoneyText(), Money(kStage2Seed));
    EXPECT_TRUE(Booted::Shown(b.Hud()->GetBoostBtn()));
    EXPECT_TRUE(Booted::Shown(b.Hud()->GetNextStageBtn()));

    notices.AddNoti(NoticeComponent::NoticeType::Break, &b.game.Stage()->GetSceneObject());
    const std::vector<NoticeComponent*> shown = b.ShownIcons();
    ASSERT_EQ(shown.size(), 1u) << "the old stage's notice points at nothing";
    EXPECT_EQ(shown[0]->CurType, NoticeComponent::NoticeType::Break);
    EXPECT_EQ(b.game.Mode().GetNoticeCollections().Count(), 1u)
        << "the old stage's record went at this addition";
}

// The cached HUD outlives the scene it was opened in; its fixed labels and its boost time still follow a
// language change.
TEST(HUDTotal, ItsLabelsFollowALanguageChangeAfterASceneReload) {
    Booted b;
    ASSERT_TRUE(b.booted);
    b.game.Stage()->FindFacility(kUnlockFacility)->OpenFacility();
    bool reloaded = false;
    b.game.Root()->InGameSystem().SceneSystem().ChangeScene(InGameType::Main, [&] { reloaded = true; });
    ASSERT_TRUE(b.game.H().RunUntil([&] { return reloaded && b.game.Stage(); }, 120));

    HUDTotal* hud = b.Hud();
    const auto label = [](eng::Transform* button, const char* path) {
        eng::ui::Text* text = testing_support::Harness::Find<eng::ui::Text>(button->GetSceneObject(), path);
        return text ? text->GetText() : std::string("(no text)");
    };
    struct Case {
        Config::Language language;
        const char* upgrade;
        const char* nextStage;
        const char* boost;
    };
    for (const Case& c : {Case{Config::Language::ja, "強化", "次のステージ", "3分 0秒"},
                          Case{Config::Language::en, "Upgrade", "Next stage", "3m 0s"},
                          Case{Config::Language::ko, "업그레이드", "다음 스테이지", "3분 0초"}}) {
        b.game.Data().Language = c.language;
        LocalizeString::RefreshAll();
        b.game.Root()->UISystem().RefreshTexts();
        EXPECT_EQ(label(hud->GetUpgradeBtn(), "Label"), c.upgrade);
        EXPECT_EQ(label(hud->GetNextStageBtn(), "Label/Text"), c.nextStage);
        EXPECT_EQ(label(hud->GetBoostBtn(), "Time/Text"), c.boost);
    }
}

}  // namespace
