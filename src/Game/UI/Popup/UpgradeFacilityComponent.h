#pragma once
// UpgradeFacilityComponent: one food-level row of the upgrade popup's product tab: the food's picture
// and name, its level, its sale value now and after the next level, the price on a hold-to-repeat button
// and a bar toward the next cash milestone. Each level-up pays its price; each level that reaches a
// multiple of the row's value_count also grants one cash, flown from the screen centre to the popup's
// cash icon. At the highest level the row shows the max texts, a full bar, no price and no cash icon,
// and its button cannot be pressed.
//
// The row follows the current data set's Money for as long as it lives (also while the popup is hidden):
// every change re-evaluates its texts and button.
//
// Template fields: "CashImg", "FishImg" (images), "FishNameText", "BefroreValueText", "AfterValueText",
// "CurCostValueText", "LevelText", "MiddleSliderValueText" (texts), "UpgradeBtn" (a ButtonPressed),
// "MiddleSlider" (a Slider), "ButtonCurrencyObj" (the price block on the button), "OpacityRoot" (a
// RectTransform moved down at the highest level).
#include <cstdint>
#include <memory>
#include <optional>

#include "Quilmar/Table/Define/FacilityUpgrade.h"
#include "engine/core/BigInteger.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Bag.h"

class ButtonPressed;
class StageFishUpgradeData;
namespace eng::ui {
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace eng::ui

class UpgradeFacilityComponent : public eng::Component {
  public:
    // ---- template fields ----
    eng::Ref<eng::ui::Image> CashImg;
    eng::Ref<eng::ui::Image> FishImg;
    eng::Ref<eng::ui::Text> FishNameText;
    eng::Ref<eng::ui::Text> BefroreValueText;
    eng::Ref<eng::ui::Text> AfterValueText;
    eng::Ref<eng::ui::Text> CurCostValueText;
    eng::Ref<eng::ui::Text> LevelText;
    eng::Ref<ButtonPressed> UpgradeBtn;
    eng::Ref<eng::ui::Slider> MiddleSlider;
    eng::Ref<eng::ui::Text> MiddleSliderValueText;
    eng::Ref<eng::SceneObject> ButtonCurrencyObj;
    eng::Ref<eng::ui::RectTransform> OpacityRoot;

    // ---- set by Set ----
    int32_t FishIdx = 0;                                              // the food kind
    std::shared_ptr<StageFishUpgradeData> CurStageFacilityData;       // its live level record
    eng::BigInteger CurPrice{0};                                      // price of the next level
    std::optional<Quilmar::FacilityUpgradeData> FacilityUpgradeData;  // the (stage, food) curve row
    eng::rx::Bag disposables;
    bool IsMaxLevel = false;

    // Shows food `fishidx` of the current stage: its curve row and level record (a level-1 record is
    // appended when it has none), its picture, and from now on follows Money. Without a curve row the
    // row shows nothing new.
    void Set(int32_t fishidx);
    // Writes the texts, the bar and the button for the record's level.
    void SetInfo();
    // One level-up (a tap, or each repeat of a hold): with the price in hand the level rises, the price is
    // paid, a save is requested, and a level on a milestone grants one cash with the fly effect. Without
    // the money, or at the highest level, nothing.
    void OnClickUpgrade();

    // ---- the milestone rule, for a level and the row's value_count ----
    // value_count -1 makes every level a milestone; 0 (or below -1) none, and the bar stays empty.
    static bool IsMilestoneLevel(int32_t level, int32_t valueCount);
    // Levels gone toward the next milestone: level mod value_count; 0 without milestones or at -1.
    static int32_t MilestoneProgress(int32_t level, int32_t valueCount);
    // The bar: progress over value_count, 0 when value_count is not above 0.
    static float MilestoneFill(int32_t level, int32_t valueCount);

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;
};
