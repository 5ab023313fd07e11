/*
 * Turns seconds of absence into a money offer and pays it at most once. Set computes the reward,
 * opens the offer and fills the texts and slider. The plain button goes straight to Claim, while
 * the ad button goes through a serial check and OnAdRewardDone first. Both paths share offerOpen,
 * offerSerial and RewardValue, and Claim is the single place that pays, stamps the time and saves.
 */
#include "Game/UI/Popup/PopupOfflineReward.h"

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/AdManager.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/OfflineRewardRule.h"
#include "Game/Shell/TimeSystem.h"
#include "Game/UI/FillRatio.h"
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Table/Define/Localize.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/Utility/LocalizeExtention.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "Quilmar/Utility/Utility.h"
#include "engine/assets/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

void SetText(const eng::Ref<eng::ui::Text>& text, const std::string& value) {
    if (eng::ui::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

void PopupOfflineReward::Awake() {
    UIBase::Awake();
    // Listeners are added here and not in Set, which runs at every opening and would stack them,
    // so that one tap fired several times. They hold a Ref because the buttons' callbacks should
    // not rely on a raw popup pointer.
    eng::Ref<PopupOfflineReward> self(this);
    if (eng::ui::Button* reward = RewardBtn.Get())
        reward->onClick.AddListener([self] {
            if (PopupOfflineReward* popup = self.Get()) popup->OnClickReward();
        });
    if (eng::ui::Button* ad = ADRewardBtn.Get())
        ad->onClick.AddListener([self] {
            if (PopupOfflineReward* popup = self.Get()) popup->OnClickAdReward();
        });
}

void PopupOfflineReward::Set(int32_t timesecond) {
    // Raised before the early return below, so even a new offer worth nothing invalidates an ad
    // reward still on its way from the previous one.
    ++offerSerial;
    TimeSecond = timesecond;
    RewardValue = OfflineRewardRule::CalcOfflineReward(timesecond);
    offerOpen = RewardValue > 0;
    if (!offerOpen) {
        Hide();
        return;
    }
    GameRoot* root = GameRoot::GetInstance();
    const InGameSystem* system = root ? &root->InGameSystem() : nullptr;
    // Without a game root the cap is 0 and the factor is worked out from 1.
    const int32_t maxSeconds = system ? system->max_offline_time : 0;
    const int32_t multiple = OfflineRewardRule::AdMultiple(system ? system->offline_reward_multiple : 1);

    SetText(RewardValueText, ProjectUtility::CalculateMoneyToString(RewardValue));
    SetText(AdRewardValueText,
            ProjectUtility::CalculateMoneyToString(RewardValue * eng::BigInteger(multiple)));
    SetText(CurTimeText, Quilmar::Utility::GetTimeStringFormattingLong(TimeSecond));
    SetText(MaxTimeText, Quilmar::Utility::GetTimeStringFormattingLong(maxSeconds));
    if (eng::ui::Slider* slider = TimeSliderValue.Get())
        slider->SetValue(FillRatio::Of(TimeSecond, maxSeconds));
    const Quilmar::Localize* localize = Quilmar::Tables::Find<Quilmar::Localize>();
    SetText(MiddleBenefitText,
            Quilmar::LocalizeExtention::GetFormat(localize, "offline_time_middle_value", multiple));
    SetText(UpBenefitText, Quilmar::LocalizeExtention::GetFormat(localize, "offline_time_value", multiple));
}

// Hiding counts as closed even while the object is still active, so a tap during the hide cannot
// pay.
bool PopupOfflineReward::OfferOpen() const {
    return offerOpen && GetSceneObject().ActiveSelf() && !IsHiding();
}

void PopupOfflineReward::OnClickReward() {
    Claim(RewardValue);
}

void PopupOfflineReward::OnClickAdReward() {
    if (!OfferOpen()) return;
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    // Bound to this offer: a reward that arrives after the offer was taken or replaced pays nothing.
    eng::Ref<PopupOfflineReward> self(this);
    // The serial catches an offer that was replaced while the ad ran. An offer already taken by
    // the plain button keeps the same serial, so that case passes this check and is stopped by
    // OfferOpen in Claim.
    const uint64_t serial = offerSerial;
    auto reward = [self, serial] {
        PopupOfflineReward* popup = self.Get();
        if (popup && popup->offerSerial == serial) popup->OnAdRewardDone();
    };
    // The offer is left open here: only Claim ends it, so the plain reward can still be taken if
    // the ad brings nothing.
    if (AdManager* ads = root->GetAdManager())
        ads->ShowRewardedAd(reward, true);
    else
        reward();  // no advertising wrapper: as when no ad can be shown
}

// RewardValue still belongs to the offer the ad was started for, because the callback compared
// serials first. The factor is read again at payment: a reward of 200 with a factor of 3 pays 600.
void PopupOfflineReward::OnAdRewardDone() {
    GameRoot* root = GameRoot::GetInstance();
    const int32_t multiple =
        OfflineRewardRule::AdMultiple(root ? root->InGameSystem().offline_reward_multiple : 1);
    Claim(RewardValue * eng::BigInteger(multiple));
}

void PopupOfflineReward::Claim(const eng::BigInteger& amount) {
    if (!OfferOpen()) return;
    // Closed before the payment and not after it, so any call that comes back into Claim while the
    // reward is being handed out returns at the check above.
    offerOpen = false;
    if (GameRoot* root = GameRoot::GetInstance()) {
        UserDataSystem& data = root->UserData();
        data.SetReward(static_cast<int32_t>(Config::RewardType::Currency),
                       static_cast<int32_t>(Config::CurrencyID::Money), amount, true);
        // The next offer counts from this claim; the save keeps a crash from offering it again.
        if (IUserDataMode* mode = data.CurMode()) mode->SetLastLoginTime(TimeSystem::GetCurTime());
        // The save comes last so that it takes in both the money and the new login time. Saved
        // before the stamp, the same absence could be offered again after a restart.
        data.Save(false);
    }
    Hide();
}

void PopupOfflineReward::Serialize(eng::Fields& fields) {
    UIBase::Serialize(fields);
    fields.Field("AdRewardValueText", AdRewardValueText);
    fields.Field("RewardValueText", RewardValueText);
    fields.Field("TimeSliderValue", TimeSliderValue);
    fields.Field("MaxTimeText", MaxTimeText);
    fields.Field("CurTimeText", CurTimeText);
    fields.Field("UpBenefitText", UpBenefitText);
    fields.Field("MiddleBenefitText", MiddleBenefitText);
    fields.Field("RewardBtn", RewardBtn);
    fields.Field("ADRewardBtn", ADRewardBtn);
}
