/*
 * Binds one food's level record to a row of widgets and sells level-ups on it. Set looks up the
 * food's curve row and its shared level record, has SetInfo draw them, then subscribes SetInfo to
 * Money. SetInfo derives the price and the max-level flag, and OnClickUpgrade relies on both, so
 * SetInfo has to run after each change of the level. The three static milestone functions hold the
 * arithmetic shared by the bar and the cash grant.
 */
#include "Game/UI/Popup/UpgradeFacilityComponent.h"

#include <string>

#include "Game/Data/StageFishUpgradeData.h"
#include "Game/Data/UserDataSystem.h"
#include "Game/Effect/GoodsEffectPlayer.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/FacilitySystem.h"
#include "Game/UI/Component/ButtonPressed.h"
#include "Game/UI/Popup/PopupUpgrade.h"
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Table/Define/FishInfo.h"
#include "Quilmar/Table/Define/Localize.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/UI/UISystem.h"
#include "Quilmar/Utility/LocalizeExtention.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/assets/Fields.h"
#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

constexpr int32_t kCurrency = static_cast<int32_t>(Config::RewardType::Currency);
constexpr int32_t kMoney = static_cast<int32_t>(Config::CurrencyID::Money);
constexpr int32_t kCash = static_cast<int32_t>(Config::CurrencyID::Cash);
constexpr float kMaxLevelDrop = -20.f;  // canvas units the row's body moves down at the highest level

// A label missing from the template is skipped, so the callers need no check of their own.
void SetText(const eng::Ref<eng::ui::Text>& label, const std::string& text) {
    if (eng::ui::Text* t = label.Get()) t->SetText(text);
}

// Null without a GameRoot; Set, SetInfo and OnClickUpgrade test the result before they read stage
// or money.
IUserDataMode* CurrentMode() {
    GameRoot* root = GameRoot::GetInstance();
    return root ? root->UserData().CurMode() : nullptr;
}

}  // namespace

// The test for a positive count also keeps the modulo from dividing by zero. With a count of 10,
// level 20 is a milestone and level 25 is not.
bool UpgradeFacilityComponent::IsMilestoneLevel(int32_t level, int32_t valueCount) {
    if (valueCount == -1) return true;
    return valueCount > 0 && level % valueCount == 0;
}

int32_t UpgradeFacilityComponent::MilestoneProgress(int32_t level, int32_t valueCount) {
    return valueCount > 0 ? level % valueCount : 0;
}

// Both operands are cast first, as an integer division would drop the fraction: level 23 with a
// count of 10 gives 3 / 10 = 0.3. On a milestone the bar falls back to 0, so a full bar comes only
// from the max-level branch of SetInfo.
float UpgradeFacilityComponent::MilestoneFill(int32_t level, int32_t valueCount) {
    if (valueCount <= 0) return 0.f;
    return static_cast<float>(MilestoneProgress(level, valueCount)) / static_cast<float>(valueCount);
}

void UpgradeFacilityComponent::Awake() {
    if (ButtonPressed* button = UpgradeBtn.Get()) {
        // The handler holds a Ref instead of a raw this, so a press that comes after the row is
        // gone finds nothing and does nothing.
        eng::Ref<UpgradeFacilityComponent> self(this);
        button->OnPressed = [self] {
            if (UpgradeFacilityComponent* row = self.Get()) row->OnClickUpgrade();
        };
    }
    GetTransform().SetLocalRotation(0.f);
}

void UpgradeFacilityComponent::Set(int32_t fishidx) {
    GetTransform().SetLocalRotation(0.f);
    FishIdx = fishidx;
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = CurrentMode();
    if (!root || !mode) return;
    const Quilmar::FacilityUpgrade* curves = Quilmar::Tables::Find<Quilmar::FacilityUpgrade>();
    const Quilmar::FacilityUpgradeData* curve =
        curves ? curves->GetData({mode->GetStageData().StageIdx, FishIdx}) : nullptr;
    if (!curve) return;
    // The curve row is copied, while the level record below is shared: raising its Level in
    // OnClickUpgrade changes the stage's own data.
    FacilityUpgradeData = *curve;
    CurStageFacilityData = root->FacilitySystem().GetFacilityUpgradeData(FishIdx);
    // Drawn before the subscription is made, so the row is right at once and does not depend on a
    // first Money change.
    SetInfo();

    const Quilmar::FishInfo* fish = Quilmar::Tables::Find<Quilmar::FishInfo>();
    if (const Quilmar::FishInfoData* row = fish ? fish->GetData(FishIdx) : nullptr) {
        const Config* config = Config::Instance();
        if (eng::ui::Image* image = FishImg.Get(); image && config)
            image->SetSprite(config->GetIngameImg(row->icon()));
    }
    SetText(FishNameText, Quilmar::LocalizeExtention::GetString(Quilmar::Tables::Find<Quilmar::Localize>(),
                                                                eng::Format("food_name_{0}", FishIdx)));

    // Rows are reused, and Set can run many times on one object. Without this the earlier
    // subscriptions would stay and each Money change would run SetInfo several times.
    disposables.Clear();
    eng::Ref<UpgradeFacilityComponent> self(this);
    disposables.Add(mode->GetMoney().Subscribe([self](const eng::BigInteger&) {
        if (UpgradeFacilityComponent* row = self.Get()) row->SetInfo();
    }));
}

// Writes the ordinary texts first and lets the max-level branch overwrite some of them, so the
// order of the two parts matters. Does nothing until Set has found both the curve row and the
// level record.
void UpgradeFacilityComponent::SetInfo() {
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = CurrentMode();
    if (!root || !mode || !FacilityUpgradeData || !CurStageFacilityData) return;
    const Quilmar::Localize* localize = Quilmar::Tables::Find<Quilmar::Localize>();
    FacilitySystem& facilities = root->FacilitySystem();
    const int32_t level = CurStageFacilityData->Level;
    const int32_t valueCount = FacilityUpgradeData->value_count();

    SetText(LevelText, Quilmar::LocalizeExtention::GetFormat(localize, "str_level", level));
    // Kept in the field because OnClickUpgrade charges exactly this amount, the one the button
    // shows.
    CurPrice = facilities.GetFishUpgradeLevelCost(FishIdx, level);
    SetText(CurCostValueText, ProjectUtility::CalculateMoneyToString(CurPrice));
    SetText(BefroreValueText,
            ProjectUtility::CalculateMoneyToString(facilities.GetFishCurSellProductValue(FishIdx, level)));
    SetText(AfterValueText, ProjectUtility::CalculateMoneyToString(
                                facilities.GetFishCurSellProductValue(FishIdx, level + 1)));

    if (eng::ui::Slider* bar = MiddleSlider.Get()) bar->SetValue(MilestoneFill(level, valueCount));
    SetText(MiddleSliderValueText, eng::Format("{0}/{1}", MilestoneProgress(level, valueCount), valueCount));

    // Reaching the highest level is enough: with a maximum of 50, level 49 can still be raised and
    // level 50 cannot.
    IsMaxLevel = level >= FacilityUpgradeData->max_ugprade_count();
    if (eng::SceneObject* price = ButtonCurrencyObj.Get()) price->SetActive(!IsMaxLevel);
    if (IsMaxLevel) {
        if (eng::ui::Slider* bar = MiddleSlider.Get()) bar->SetValue(1.f);
        SetText(LevelText, Quilmar::LocalizeExtention::GetString(localize, "str_lv_max"));
        const std::string max = Quilmar::LocalizeExtention::GetString(localize, "str_max");
        SetText(CurCostValueText, max);
        SetText(MiddleSliderValueText, max);
    }
    if (eng::ui::Image* cash = CashImg.Get()) cash->GetSceneObject().SetActive(!IsMaxLevel);
    // Money equal to the price is enough. The level test is needed as well, since CurPrice is
    // computed at the highest level too.
    if (ButtonPressed* button = UpgradeBtn.Get())
        button->SetInteractable(mode->GetMoney().Value() >= CurPrice && !IsMaxLevel);
    // The zero branch is needed for reuse: a row that last showed a food at its highest level
    // would otherwise stay lowered for the next one.
    if (eng::ui::RectTransform* body = OpacityRoot.Get())
        body->SetAnchoredPosition(IsMaxLevel ? eng::Vec2{body->AnchoredPosition().x, kMaxLevelDrop}
                                             : eng::Vec2{0.f, 0.f});
}

// Raises the level, pays, redraws, requests the save and then looks for a milestone. The level
// goes up before the payment, so a SetInfo run by the Money change already sees the new level.
void UpgradeFacilityComponent::OnClickUpgrade() {
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = CurrentMode();
    if (!root || !mode || !FacilityUpgradeData || !CurStageFacilityData) return;
    // Tested here again because this method is public and can be called without the button. A
    // price of 100 with 100 Money still buys.
    if (IsMaxLevel || CurPrice > mode->GetMoney().Value()) return;
    CurStageFacilityData->Level += 1;
    UserDataSystem& data = root->UserData();
    // The negated price is a separate value made before the call, so a SetInfo that replaces
    // CurPrice during the payment does not change the amount paid.
    data.SetReward(kCurrency, kMoney, -CurPrice, true);
    SetInfo();
    data.Save(false);
    // Uses the level just reached: with a value_count of 10, going from 9 to 10 continues to the
    // cash grant, and going from 10 to 11 returns here.
    if (!IsMilestoneLevel(CurStageFacilityData->Level, FacilityUpgradeData->value_count())) return;
    GoodsEffectPlayer::PlayGoodsEffect({}, kCurrency, kCash, 1, eng::BigInteger(1), true, {}, 0.f, "",
                                       root->UISystem().GetUI<PopupUpgrade>(), true, false, {});
}

void UpgradeFacilityComponent::Serialize(eng::Fields& fields) {
    fields.Field("CashImg", CashImg);
    fields.Field("FishImg", FishImg);
    fields.Field("FishNameText", FishNameText);
    fields.Field("BefroreValueText", BefroreValueText);
    fields.Field("AfterValueText", AfterValueText);
    fields.Field("CurCostValueText", CurCostValueText);
    fields.Field("LevelText", LevelText);
    fields.Field("UpgradeBtn", UpgradeBtn);
    fields.Field("MiddleSlider", MiddleSlider);
    fields.Field("MiddleSliderValueText", MiddleSliderValueText);
    fields.Field("ButtonCurrencyObj", ButtonCurrencyObj);
    fields.Field("OpacityRoot", OpacityRoot);
}
