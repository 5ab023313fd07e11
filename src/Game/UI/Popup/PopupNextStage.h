#pragma once
// PopupNextStage: how far the player is from leaving the stage, and the move to the next one. The three
// conditions: every one-time upgrade of the stage bought, every food of the stage at its highest level,
// and the money at the stage's threshold (compared, never paid: the move sets money to 0 and grants the
// next stage's seed money). The HUD's next-stage button opens it with Init as the load action.
//
// Each opening subscribes, until the next opening, to the bought flags of the stage's upgrades and to
// the money; food levels change only inside the upgrade popup, so the bars are recomputed when an
// upgrade popup opened from here closes (and by whoever calls UpgradeSliderCheck). The go button
// works only while every condition holds, and only once per opening: the popup's input is blocked from
// the start of its hide.
//
// Template fields: "BeforeImg", "AfterFoodImg" (images), "BeforeFoodNameText", "AfterFoodNameText",
// "NextStagePurchaseValueText", "FacilityUpgradeCountText", "FishUpgradeMaxCountText" (texts),
// "NextStageBtn", "GoToFishUpgradeBtn", "GotoFacilityUpgradeBtn" (buttons), "FacilityUpgradeSlider",
// "FishUpgradeSlider" (sliders), "FacilityUpgradeDone", "FishUpgradeDone", "MoneyDone" (check marks shown
// while their condition holds), "AfterStage" and "NoNextStage" (the next stage's side, and what the last
// stage shows in its place), plus the screen base's.
#include <cstdint>

#include "Quilmar/UI/Base/UIBase.h"
#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "engine/core/BigInteger.h"
#include "engine/core/Ref.h"
#include "engine/rx/Bag.h"

class PopupUpgrade;
namespace eng {
class SceneObject;
}
namespace eng::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace eng::ui

class PopupNextStage : public Quilmar::UIBase {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Popup/PopupNextStage", false, false};

    // Where the bars and the button stand after UpgradeSliderCheck.
    struct Progress {
        int32_t boughtUpgrades = 0;  // B
        int32_t upgrades = 0;        // T
        int32_t maxedFoods = 0;      // X
        int32_t foods = 0;           // F
        bool moneyReached = false;
        bool UpgradesDone() const { return boughtUpgrades >= upgrades; }
        bool FoodsDone() const { return maxedFoods >= foods; }
        bool AllMet() const { return UpgradesDone() && FoodsDone() && moneyReached; }
    };

    eng::Ref<eng::ui::Image> BeforeImg;                  // picture of the current stage
    eng::Ref<eng::ui::Text> BeforeFoodNameText;          // name of the current stage
    eng::Ref<eng::ui::Image> AfterFoodImg;               // picture of the next stage
    eng::Ref<eng::ui::Text> AfterFoodNameText;           // name of the next stage
    eng::Ref<eng::ui::Text> NextStagePurchaseValueText;  // the money threshold
    eng::Ref<eng::ui::Button> NextStageBtn;              // moves to the next stage
    eng::Ref<eng::ui::Text> FacilityUpgradeCountText;    // "B/T"
    eng::Ref<eng::ui::Text> FishUpgradeMaxCountText;     // "X/F"
    eng::Ref<eng::ui::Button> GoToFishUpgradeBtn;        // the upgrade popup on its food tab
    eng::Ref<eng::ui::Button> GotoFacilityUpgradeBtn;    // the upgrade popup on its upgrade tab
    eng::Ref<eng::ui::Slider> FacilityUpgradeSlider;     // B / T
    eng::Ref<eng::ui::Slider> FishUpgradeSlider;         // X / F
    eng::Ref<eng::SceneObject> FacilityUpgradeDone;      // check marks
    eng::Ref<eng::SceneObject> FishUpgradeDone;
    eng::Ref<eng::SceneObject> MoneyDone;
    eng::Ref<eng::SceneObject> AfterStage;   // the next stage's picture and name
    eng::Ref<eng::SceneObject> NoNextStage;  // shown instead on the last stage

    eng::rx::Bag disposables;          // subscriptions of the current opening
    eng::BigInteger PurChaseMoney{0};  // money threshold of the current stage

    // Fills the popup and subscribes for this opening. Without a Quilmar::StageInfo row for the stage,
    // the threshold, the current-stage side, the bars and the button stay as they were; without a row
    // for the next stage (the last stage) the next-stage side says more stages are coming.
    void Init();
    // Recomputes both bars, the counters, the check marks and the button.
    void UpgradeSliderCheck();
    const Progress& CurrentProgress() const { return progress; }

    // Closes and starts the move to the next stage; only while the button is interactable and this
    // opening has not closed yet.
    void OnClickNextStage();
    // The upgrade popup over this one, on its upgrade tab or its food tab.
    void OnClickFacilityUpgrade();
    void OnClickFoodUpgrade();
    static void OnFacilityUpgradeLoaded(PopupUpgrade* popup);
    static void OnFoodUpgradeLoaded(PopupUpgrade* popup);

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;

  private:
    void OpenUpgrade(void (*onLoaded)(PopupUpgrade*));

    Progress progress;
};
