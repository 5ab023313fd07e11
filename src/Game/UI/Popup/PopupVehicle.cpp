/*
 * Offers the timed ride and carries out the player's choice. Init fills the texts from the vehicle
 * system and the vehicle table, and Awake connects the two buttons to the purchase paths. Both
 * paths go through Hide, which clears the offer away, before the vehicle system is told to start
 * the ride. The ad's reward arrives in a static method, so it does not need the popup any more.
 */
#include "Game/UI/Popup/PopupVehicle.h"

#include <string>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/AdManager.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Systems/GameNotificationSystem.h"
#include "Game/Systems/VehicleSystem.h"
#include "Game/World/InGameStage.h"
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Table/Define/Localize.h"
#include "Quilmar/Table/Define/VehicleInfo.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/Utility/LocalizeExtention.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/assets/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
constexpr int32_t kRideVehicle = 1;  // the Quilmar::VehicleInfo row of the ride's vehicle
}

void PopupVehicle::Awake() {
    UIBase::Awake();
    // The listeners check this reference at every click, so a click after the popup is gone does
    // nothing.
    eng::Ref<PopupVehicle> self(this);
    if (eng::ui::Button* cash = CashBtn.Get())
        cash->onClick.AddListener([self] {
            if (PopupVehicle* popup = self.Get()) popup->OnClickCash();
        });
    if (eng::ui::Button* ad = AdBtn.Get())
        ad->onClick.AddListener([self] {
            if (PopupVehicle* popup = self.Get()) popup->OnClickAd();
        });
}

void PopupVehicle::Init() {
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    const VehicleSystem& vehicles = root->VehicleSystem();
    if (eng::ui::Text* minutes = MinuteText.Get())
        minutes->SetText(ProjectUtility::GetTimeStringFormattingShort(vehicles.ad_ride_time));
    // The same field that OnClickCash charges, so the price shown is the price paid as long as it
    // does not change while the offer is open.
    if (eng::ui::Text* cost = CostText.Get()) cost->SetText(std::to_string(vehicles.ride_cash_value));
    const Quilmar::VehicleInfo* info = Quilmar::Tables::Find<Quilmar::VehicleInfo>();
    // A missing table and a missing row both end as null, and the test below covers them together.
    const Quilmar::VehicleInfoData* row = info ? info->GetData(kRideVehicle) : nullptr;
    if (eng::ui::Text* buff = BuffValueText.Get(); buff && row)
        buff->SetText(Quilmar::LocalizeExtention::GetFormat(Quilmar::Tables::Find<Quilmar::Localize>(),
                                                            "ad_vehicle_value", row->buff_value()));
}

void PopupVehicle::OnClickCash() {
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    UserDataSystem& data = root->UserData();
    const int32_t price = root->VehicleSystem().ride_cash_value;
    // Exactly the price is enough: at a price of 10, a balance of 10 pays and 9 leaves the popup
    // open with nothing changed.
    if (data.Cash.Value() < price) return;
    // The charge is a reward with a negative amount. The price is widened to 64 bits before its
    // sign is turned, so the negation cannot overflow.
    data.SetReward(static_cast<int32_t>(Config::RewardType::Currency),
                   static_cast<int32_t>(Config::CurrencyID::Cash),
                   eng::BigInteger(-static_cast<int64_t>(price)), true);
    // Closing comes before the ride starts, so Hide's clearing of the offer is finished by then;
    // in the other order it would run on a ride that has already begun.
    Hide();
    root->VehicleSystem().AdVehicleActive(true);
}

void PopupVehicle::OnClickAd() {
    // Closes before anything about the ad is known, so the offer cannot be taken again while the
    // ad is up.
    Hide();
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    // The offer and its vehicle are gone by now, so an ad that fails to show still gives the ride, as
    // when no ad can be shown at all.
    if (AdManager* ads = root->GetAdManager())
        ads->ShowRewardedAd(&PopupVehicle::OnAdRideReward, true, &PopupVehicle::OnAdRideReward);
    else
        OnAdRideReward();  // no advertising wrapper: as when no ad can be shown
}

// Serves as both the reward and the failure callback, and is also called directly without an ad
// manager. It looks up the game itself and does nothing if there is none.
void PopupVehicle::OnAdRideReward() {
    if (GameRoot* root = GameRoot::GetInstance()) root->VehicleSystem().AdVehicleActive(true);
}

void PopupVehicle::Hide() {
    // Only a close that starts here takes the vehicle away; a second one during the hide changes nothing.
    const bool closing = GetSceneObject().ActiveSelf() && !IsHiding();
    // Whether this call does the closing had to be read before this line, since the base's Hide
    // can change both the active and the hiding state.
    UIBase::Hide();
    if (!closing) return;
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    VehicleSystem& vehicles = root->VehicleSystem();
    // With a ride already running, the vehicle system is not told that the vehicle has gone; the
    // stage's vehicle and the notice are still removed below.
    if (!vehicles.IsAdEquipVehicle) vehicles.AdVehicleGone();
    if (InGameStage* stage = InGameTycoon::CurrentStage()) stage->ActiveOffVehicle();
    root->GameNotification().RemoveNoti(NoticeComponent::NoticeType::Seaweed);
}

void PopupVehicle::Serialize(eng::Fields& fields) {
    UIBase::Serialize(fields);
    fields.Field("MinuteText", MinuteText);
    fields.Field("CostText", CostText);
    fields.Field("AdBtn", AdBtn);
    fields.Field("CashBtn", CashBtn);
    fields.Field("BuffValueText", BuffValueText);
}
