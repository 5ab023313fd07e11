#pragma once
// HUDTotal: the in-game HUD, the page that stays on screen while a stage is played: the cash and money
// bar, the ride's seconds and marker, the notice icons, the sale-boost widget and the buttons of the
// upgrade, next-stage and options popups. The mode opens it at every stage load; the screen system
// creates it on the first opening and keeps it, so its set-up runs once per run. It never polls: every
// value it shows arrives through an observable.
//
// Buttons that unlock with a facility (boost, next stage) follow the unlock whenever a facility opens,
// and are checked again at every opening, so a new stage shows what is unlocked there.
//
// Template fields: "UpgradeBtn", "NextStageBtn", "BoostBtn", "SettingBtn" (buttons), "AdVehicleTimeText",
// "FpsText" (texts), "VehicleObj" (the ride marker), "HudNoticeComponent" (the notice row), plus the
// screen base's ("CurrencyTop": the cash and money bar). Objects that the HUD shows and hides sit below
// the template's top-level groups: an opening reveals every direct child of the screen.
#include <cstdint>

#include "Quilmar/UI/Base/UIBase.h"
#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "engine/core/BigInteger.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/rx/Bag.h"

class HudNoticeComponents;
class PopupNextStage;
class PopupUpgrade;
namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

class HUDTotal : public Quilmar::UIBase {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Page/HUDTotal", true, false};
    // Share of each frame's time that goes into the smoothed frame time.
    static constexpr float kDeltaTimeSmoothing = 0.1f;

    // ---- template fields ----
    eng::Ref<eng::ui::Button> UpgradeBtn;
    eng::Ref<eng::ui::Button> NextStageBtn;
    eng::Ref<eng::ui::Text> AdVehicleTimeText;  // ride seconds left
    eng::Ref<eng::SceneObject> VehicleObj;      // shown while the player rides
    eng::Ref<eng::ui::Text> FpsText;            // hidden at creation, never shown
    eng::Ref<eng::ui::Button> BoostBtn;
    eng::Ref<eng::ui::Button> SettingBtn;
    eng::Ref<HudNoticeComponents> HudNoticeComponent;

    // ---- run time ----
    float deltaTime = 0.f;  // smoothed frame time, seconds

    // ---- accessors (guidance, tutorials, the stage flow) ----
    eng::Transform* GetUpgradeBtn() const;
    eng::Transform* GetUpgradeBtnTr() const { return GetUpgradeBtn(); }
    eng::Transform* GetNextStageBtn() const;
    eng::Transform* GetBoostBtn() const;
    HudNoticeComponents* GetHudNoticeComponent() const;

    // ---- button handlers ----
    void OnClickUpgrade();
    void OnClickNextStage();
    void OnClickSetting();
    // The boost widget carries the boost's behaviour; the HUD's own handler does nothing.
    void OnClickBoost() {}
    static void OnUpgradePopupLoaded(PopupUpgrade* popup);
    static void OnNextStagePopupLoaded(PopupNextStage* popup);

    // Shows the boost and next-stage buttons exactly while their features are unlocked.
    void ContentsOpenCheck();

    // The bar: the cash text follows the HUD cash mirror; the money text shows the real money, written
    // again whenever the money mirror moves.
    void TopCurrencySync() override;
    void Show() override;

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void OnHudCashChanged(int32_t cash);
    void OnHudMoneyChanged(const eng::BigInteger& mirror);
    void OnAdVehicleTimeChanged(int32_t seconds);
    void OnVehicleIdxChanged(int32_t vehicleIdx);
    void OnFacilityOpened(int32_t openOrder);
    void WriteMoneyText();

    eng::rx::Bag currencyBag;  // TopCurrencySync's, renewed with each call
    eng::rx::Bag disposables;
};
