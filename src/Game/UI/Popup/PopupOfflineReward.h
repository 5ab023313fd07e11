#pragma once
// PopupOfflineReward: the money earned while the player was away, offered when a stage loads after an
// absence. The opener calls Set(seconds) from its load action at every opening. The plain reward is paid
// at a tap; the reward times "offline_reward_multiple" after a rewarded ad. An offer worth nothing
// closes the popup at once.
//
// One offer, one payment: the offer ends with its first payment, and the popup's input is blocked from
// the start of its hide, so a second tap, or an ad reward that arrives after the plain claim, pays
// nothing. The popup stays open while the ad shows: when the ad fails to show (the ad service then runs
// no reward), the offer is still there to take. A payment stamps the last-login time and requests a
// save, so a claimed reward is not offered again after a crash.
//
// Template fields: "AdRewardValueText", "RewardValueText", "MaxTimeText", "CurTimeText",
// "UpBenefitText", "MiddleBenefitText" (texts), "TimeSliderValue" (slider), "RewardBtn", "ADRewardBtn"
// (buttons), plus the screen base's.
#include <cstdint>

#include "Quilmar/UI/Base/UIBase.h"
#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "engine/core/BigInteger.h"
#include "engine/core/Ref.h"

namespace eng::ui {
class Button;
class Slider;
class Text;
}  // namespace eng::ui

class PopupOfflineReward : public Quilmar::UIBase {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Popup/PopupOfflineReward", false, false};

    eng::Ref<eng::ui::Text> AdRewardValueText;  // the reward times the ad factor
    eng::Ref<eng::ui::Text> RewardValueText;    // the plain reward
    eng::Ref<eng::ui::Slider> TimeSliderValue;  // rewarded seconds over the cap
    eng::Ref<eng::ui::Text> MaxTimeText;        // the cap as a duration
    eng::Ref<eng::ui::Text> CurTimeText;        // rewarded seconds as a duration
    eng::Ref<eng::ui::Text> UpBenefitText;      // "Watch an ad for x3!"
    eng::Ref<eng::ui::Text> MiddleBenefitText;  // "x3"
    eng::Ref<eng::ui::Button> RewardBtn;        // takes the plain reward
    eng::Ref<eng::ui::Button> ADRewardBtn;      // takes the multiplied reward after an ad

    int32_t TimeSecond = 0;          // seconds the current offer covers
    eng::BigInteger RewardValue{0};  // money of the current offer

    // Computes and shows the offer for `timesecond` seconds of absence; an offer of 0 closes the popup.
    void Set(int32_t timesecond);
    // Pays the plain reward and closes.
    void OnClickReward();
    // Shows a rewarded ad whose reward pays the multiplied reward and closes (at once when no ad can be
    // shown).
    void OnClickAdReward();
    // The ad's reward: pays the multiplied reward and closes, while this opening's offer is still open.
    void OnAdRewardDone();

    // Whether the current offer can still be paid.
    bool OfferOpen() const;

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;

  private:
    // Pays `amount` once for the current offer, stamps the last-login time, requests a save and closes.
    void Claim(const eng::BigInteger& amount);

    bool offerOpen = false;
    uint64_t offerSerial = 0;  // raised by every Set: an ad reward of an earlier offer pays nothing
};
