#pragma once
// PopupVehicle: the ad vehicle's offer of a timed ride with a speed bonus, for cash or for a rewarded
// ad. The ad vehicle opens it (cached) when the idle player stands on it, with Init as the load action.
// Every way of closing it takes the vehicle away and its notice with it; closing without a ride also
// restarts the count toward the next vehicle. Both purchase paths close it first, then start the ride.
//
// Template fields: "MinuteText", "CostText", "BuffValueText" (texts), "AdBtn", "CashBtn" (buttons), plus
// the screen base's. Without its template in the catalog, opening the popup logs the missing template
// and the vehicle waits out its stay.
#include "Quilmar/UI/Base/UIBase.h"
#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "engine/core/Ref.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

class PopupVehicle : public Quilmar::UIBase {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Popup/PopupVehicle", false, false};

    eng::Ref<eng::ui::Text> MinuteText;     // ride length
    eng::Ref<eng::ui::Text> CostText;       // cash price
    eng::Ref<eng::ui::Button> AdBtn;        // the ride for a rewarded ad
    eng::Ref<eng::ui::Button> CashBtn;      // the ride for cash
    eng::Ref<eng::ui::Text> BuffValueText;  // speed bonus

    // Fills the offer in: the ride's length, its cash price and the bonus of Quilmar::VehicleInfo row 1
    // (without the row the bonus text keeps the template's).
    void Init();
    // With at least ride_cash_value cash: pays it, closes, starts the ride. With less, nothing.
    void OnClickCash();
    // Closes, then shows a rewarded ad whose reward starts the ride (at once when no ad can be shown, and
    // also when the ad fails to show: the offer is gone by then).
    void OnClickAd();
    // The rewarded ad's reward: the ride starts.
    static void OnAdRideReward();

    void Hide() override;

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;
};
