// The reward fly effect in the real game, aimed at the upgrade popup's currency bar: the reward is
// credited at once while the HUD mirror waits; the icon holds at its start, flies (in-quartic) and lands
// at 2.0 s, when the mirror and the popup's text catch up; it is gone about a second later. Also its
// amount text, its draw order, a title's longer hold, and what happens when nothing can fly.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "Game/Effect/GoodEffect.h"
#include "Game/Effect/GoodsEffectPlayer.h"
#include "Game/Shell/CameraInputKit.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/UI/Popup/UpgradePopupKit.h"
#include "Quilmar/UI/Base/HudCurrencyTop.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr int32_t kCurrency = static_cast<int32_t>(Config::RewardType::Currency);
constexpr int32_t kMoney = static_cast<int32_t>(Config::CurrencyID::Money);
constexpr int32_t kCash = static_cast<int32_t>(Config::CurrencyID::Cash);
const eng::Vec3 kCentre{540.f, 960.f, 0.f};  // of the 1080 x 1920 screen

class GoodsEffectTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(booted.booted);
        popup.Data().Cash.SetValue(3);
        popup.Data().SyncHUDCurrency(-1);
        screen = popup.Open();
        ASSERT_NE(screen, nullptr);
    }

    testing_support::Harness& H() { return booted.H(); }
    // Plays a reward of `value` from `start` (the screen centre when none) to the popup's icon.
    void Play(int32_t rewardIdx, int64_t value, std::string title = "", bool underOrder = false,
              std::optional<eng::Vec3> start = std::nullopt) {
        GoodsEffectPlayer::PlayGoodsEffect(start.value_or(eng::Vec3{}), kCurrency, rewardIdx, 1,
                                           eng::BigInteger(value), !start, [this] { ++landed; }, 0.f,
                                           std::move(title), screen, true, underOrder, {});
        started = eng::Time::TimeSinceStart();
    }
    GoodEffect* Flying() { return eng::SceneObject::FindObjectOfType<GoodEffect>(true); }
    double Elapsed() const { return eng::Time::TimeSinceStart() - started; }
    void RunUntilElapsed(double seconds) {
        H().RunUntil([&] { return Elapsed() >= seconds; }, 1000);
    }
    eng::Vec3 At() { return Flying()->GetTransform().Position(); }
    eng::Vec3 CashIcon() { return screen->CurrencyTop->CashImg->GetTransform().Position(); }
    static float Distance(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

    camera_test::Booted booted;
    upgrade_test::Popup popup{booted.game};
    PopupUpgrade* screen = nullptr;
    double started = 0.0;
    int landed = 0;
};

TEST_F(GoodsEffectTest, TheCashIsCreditedAtOnceAndItsTextMovesWhenTheIconLandsAtTwoSeconds) {
    Play(kCash, 1);
    EXPECT_EQ(popup.Data().Cash.Value(), 4);
    EXPECT_EQ(popup.Data().HUDCash.Value(), 3);
    const eng::Ref<eng::ui::Text> cashText = screen->CurrencyTop->CashText;
    ASSERT_TRUE(H().RunUntil([&] { return Flying() != nullptr; }, 5));
    const eng::Ref<GoodEffect> effect(Flying());
    EXPECT_EQ(&effect->GetSceneObject().Parent()->GetTransform(), booted.game.Root()->UISystem().UIRootT());
    EXPECT_EQ(effect->icon->GetSprite(), Config::Instance()->GetCommonImg("Gem"));
    EXPECT_EQ(effect->itemCnt->GetText(), "1");

    RunUntilElapsed(1.2);
    EXPECT_LT(Distance(At(), kCentre), 1.f) << "held at the screen centre";
    RunUntilElapsed(1.625);  // half way through the final flight: in-quartic has gone 1/16 of the way
    EXPECT_NEAR(Distance(At(), kCentre) / Distance(CashIcon(), kCentre), 1.f / 16.f, 0.03f);
    RunUntilElapsed(1.98);
    EXPECT_EQ(popup.Data().HUDCash.Value(), 3);
    EXPECT_EQ(cashText->GetText(), "3") << "the popup still shows the mirror";
    EXPECT_EQ(landed, 0);
    RunUntilElapsed(2.02);
    EXPECT_EQ(popup.Data().HUDCash.Value(), 4) << "landed at 2.0 s";
    EXPECT_EQ(cashText->GetText(), "4");
    EXPECT_EQ(landed, 1);
    EXPECT_LT(Distance(At(), CashIcon()), 1.f);
    EXPECT_TRUE(effect->hitEffect->ActiveSelf());
    EXPECT_FALSE(effect->Bg->GetSceneObject().ActiveSelf());

    RunUntilElapsed(2.9);
    EXPECT_NE(effect.Get(), nullptr);
    RunUntilElapsed(3.1);
    EXPECT_EQ(effect.Get(), nullptr) << "released a second after landing";
}

// Money is written short with its letter unit, cash in digits; a title holds the icon 1.5 s longer; the
// effect draws at the template's order above the popups, or at 9999 below them.
TEST_F(GoodsEffectTest, AmountTextDrawOrderAndATitlesLongerHold) {
    Play(kMoney, 12345, "", false, eng::Vec3{200.f, 300.f, 0.f});
    ASSERT_TRUE(H().RunUntil([&] { return Flying() != nullptr; }, 5));
    GoodEffect* money = Flying();
    EXPECT_EQ(money->itemCnt->GetText(), "12.34a");
    EXPECT_EQ(money->icon->GetSprite(), Config::Instance()->GetCommonImg("Coin"));
    EXPECT_GT(money->GetSceneObject().GetComponent<eng::ui::Canvas>()->SortingOrder(), 10000);
    // Drawn at the given start from its first frame on (its rect, as the canvas lays it out).
    const eng::gfx::Rect placed =
        money->GetSceneObject().GetComponent<eng::ui::RectTransform>()->CanvasRect();
    EXPECT_NEAR(placed.x + placed.w / 2, 200.f, 1.f);
    EXPECT_NEAR(placed.y + placed.h / 2, 300.f, 1.f);
    H().RunFrames(2);
    EXPECT_LT(Distance(money->GetTransform().Position(), {200.f, 300.f, 0.f}), 1.f) << "from the given start";
    RunUntilElapsed(3.2);
    ASSERT_EQ(Flying(), nullptr);

    Play(kCash, 7, "Milestone!", true);
    ASSERT_TRUE(H().RunUntil([&] { return Flying() != nullptr; }, 5));
    GoodEffect* cash = Flying();
    EXPECT_EQ(cash->itemCnt->GetText(), "7");
    EXPECT_EQ(cash->GetSceneObject().GetComponent<eng::ui::Canvas>()->SortingOrder(),
              GoodsEffectPlayer::kUnderOrder);
    EXPECT_TRUE(cash->titleText->GetSceneObject().ActiveSelf());
    EXPECT_EQ(cash->titleText->GetText(), "Milestone!");
    RunUntilElapsed(3.45);
    EXPECT_FALSE(cash->Arrived()) << "a title holds 1.5 s longer";
    RunUntilElapsed(3.55);
    EXPECT_TRUE(cash->Arrived());
}

TEST_F(GoodsEffectTest, NothingPositiveOrNoModeMeansNoFlight) {
    Play(kCash, 0);
    H().RunFrames(3);
    EXPECT_EQ(Flying(), nullptr);
    EXPECT_EQ(popup.Data().Cash.Value(), 3) << "nothing to credit";

    InGameSystem& flow = booted.game.Root()->InGameSystem();
    const eng::Ref<InGameMode> mode = flow.CurInGame;
    flow.CurInGame = {};
    Play(kCash, 2);
    flow.CurInGame = mode;
    H().RunFrames(3);
    EXPECT_EQ(Flying(), nullptr);
    EXPECT_EQ(popup.Data().Cash.Value(), 5) << "outside a mode the reward is credited all the same";
    EXPECT_EQ(popup.Data().HUDCash.Value(), 3);
}

// An effect whose template does not load shows nothing, but the HUD mirror does not stay behind: it
// catches up at once, and the end action runs.
TEST(GoodsEffectLoad, AFailedLoadSyncsTheMirrorAtOnce) {
    shell_test::Game::Options options;
    options.editAssets = [](const std::string& root) {
        shell_test::RemoveAddress(root, "UI/Component/GoodsEffect");
    };
    shell_test::Game game(options);
    ASSERT_TRUE(game.BootToStage());
    upgrade_test::Popup popup(game);
    popup.Data().Cash.SetValue(3);
    popup.Data().SyncHUDCurrency(-1);
    PopupUpgrade* screen = popup.Open();
    ASSERT_NE(screen, nullptr);
    int landed = 0;
    GoodsEffectPlayer::PlayGoodsEffect({}, kCurrency, kCash, 1, eng::BigInteger(1), true, [&] { ++landed; },
                                       0.f, "", screen, true, false, {});
    EXPECT_EQ(popup.Data().HUDCash.Value(), 3);
    game.H().RunFrames(3);
    EXPECT_EQ(popup.Data().Cash.Value(), 4);
    EXPECT_EQ(popup.Data().HUDCash.Value(), 4) << "no icon will land: the mirror catches up now";
    EXPECT_EQ(screen->CurrencyTop->CashText->GetText(), "4");
    EXPECT_EQ(landed, 1);
    EXPECT_GT(game.CountLog("UI/Component/GoodsEffect"), 0) << "the loader names the missing template";
}

}  // namespace
