/*
 * Keeps the boost widget in step with two observables, the saved seconds and the on/off flag of
 * the boost. A change of the seconds rewrites text and gauge, while a change of the flag also
 * switches the ad badge and chooses which time the text shows. A tap goes through the ad manager
 * to a static reward handler, which only asks the boost system for time and never touches the
 * widget.
 */
#include "Game/UI/HUD/BoostTimeComponent.h"

#include <algorithm>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/AdManager.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/BoostSystem.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/assets/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void BoostTimeComponent::Awake() {
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = root ? root->UserData().CurMode() : nullptr;
    if (eng::ui::Button* button = BoostBtn.Get()) {
        // The listener keeps a Ref instead of a bare pointer, so a tap that arrives after the
        // widget is gone does nothing.
        eng::Ref<BoostTimeComponent> self(this);
        button->onClick.AddListener([self] {
            if (BoostTimeComponent* widget = self.Get()) widget->OnClickBoost();
        });
    }
    // The tap is wired by now; without a root or a mode the widget just stays without
    // subscriptions.
    if (!root || !mode) return;
    root->UISystem().RefreshComponentList.emplace_back(this);
    mode->GetBoostTime().Subscribe([this](int32_t time) { OnBoostTimeChanged(time); }).AddTo(disposables);
    root->BoostSystem().IsBoostOnProperty.Subscribe([this](bool on) { IsBoostCheck(on); }).AddTo(disposables);
}

void BoostTimeComponent::OnBoostTimeChanged(int32_t time) {
    SetTimeText(time);
    GameRoot* root = GameRoot::GetInstance();
    SetGauge(root && root->BoostSystem().IsBoostOnProperty.Value(), time);
}

void BoostTimeComponent::SetTimeText(int32_t time) {
    if (eng::ui::Text* text = BoostTimeText.Get())
        text->SetText(ProjectUtility::GetTimeStringFormattingShort(time));
}

void BoostTimeComponent::IsBoostCheck(bool isboost) {
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    // Only the off state writes the text here; while a boost runs, OnBoostTimeChanged supplies the
    // seconds.
    if (!isboost) SetTimeText(root->BoostSystem().boost_time);
    ProjectUtility::SetActiveCheck(AdObj.Get(), !isboost);
    IUserDataMode* mode = root->UserData().CurMode();
    SetGauge(isboost, mode ? mode->GetBoostTime().Value() : 0);
}

void BoostTimeComponent::SetGauge(bool isboost, int32_t secondsLeft) {
    eng::ui::Image* gauge = BoostGauge.Get();
    GameRoot* root = GameRoot::GetInstance();
    if (!gauge || !root) return;
    // With the boost off the gauge is empty, whatever number of seconds is saved.
    gauge->SetFillAmount(isboost ? GaugeFill(secondsLeft, root->BoostSystem().boost_time) : 0.f);
}

float BoostTimeComponent::GaugeFill(int32_t secondsLeft, int32_t boostLength) {
    if (boostLength <= 0 || secondsLeft <= 0) return 0.f;
    // 45 seconds left of 180 give 0.25; 200 left of 180 would give 1.11 and are capped at 1.
    return std::min(1.f, static_cast<float>(secondsLeft) / static_cast<float>(boostLength));
}

void BoostTimeComponent::OnClickBoost() {
    GameRoot* root = GameRoot::GetInstance();
    if (!root || root->BoostSystem().IsBoostOnProperty.Value()) return;
    // Both branches end in OnBoostAdReward. It is static, so the reward does not depend on this
    // widget still being alive.
    if (AdManager* ads = root->GetAdManager())
        ads->ShowRewardedAd(&BoostTimeComponent::OnBoostAdReward, true);
    else
        OnBoostAdReward();  // no advertising wrapper: as when no ad can be shown
}

void BoostTimeComponent::OnBoostAdReward() {
    if (GameRoot* root = GameRoot::GetInstance()) root->BoostSystem().AddBoosTime();
}

void BoostTimeComponent::RefreshText() {
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = root ? root->UserData().CurMode() : nullptr;
    if (!mode) return;
    // Makes the same choice of time as the flag handler, but leaves badge and gauge alone because
    // they hold no localized text.
    if (root->BoostSystem().IsBoostOnProperty.Value())
        SetTimeText(mode->GetBoostTime().Value());
    else
        SetTimeText(root->BoostSystem().boost_time);
}

void BoostTimeComponent::Serialize(eng::Fields& fields) {
    fields.Field("BoostBtn", BoostBtn);
    fields.Field("BoostTimeText", BoostTimeText);
    fields.Field("AdObj", AdObj);
    fields.Field("BoostGauge", BoostGauge);
}
