/*
 * Connects the HUD's template objects to the game's data and popups. Awake wires the buttons,
 * fills the currency bar and subscribes to the ride, vehicle and facility observables; from then
 * on their callbacks write the texts and switch the objects. The bar has a subscription bag of its
 * own, because its set-up can be repeated while the other subscriptions must stay. Popups open
 * through the screen system, and two of them are initialised in static callbacks that need no HUD.
 */
#include "Game/UI/HUD/HUDTotal.h"

#include <string>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/ContentsOpenSystem.h"
#include "Game/Systems/VehicleSystem.h"
#include "Game/UI/HUD/HudNoticeComponents.h"
#include "Game/UI/Popup/PopupNextStage.h"
#include "Game/UI/Popup/PopupOption.h"
#include "Game/UI/Popup/PopupUpgrade.h"
#include "Quilmar/UI/Base/HudCurrencyTop.h"
#include "Quilmar/UI/UISystem.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/assets/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// Null while there is no data system or no current mode, so callers test the result before using
// it.
IUserDataMode* CurrentMode() {
    UserDataSystem* data = UserDataSystem::Instance();
    return data ? data->CurMode() : nullptr;
}

// Gives null for a button that the template leaves out or that is gone; the public button
// accessors pass this null on to their callers.
eng::Transform* TransformOf(const eng::Ref<eng::ui::Button>& button) {
    eng::ui::Button* live = button.Get();
    return live ? &live->GetTransform() : nullptr;
}

}  // namespace

void HUDTotal::Awake() {
    UIBase::Awake();
    eng::Ref<HUDTotal> self(this);
    // Adds one click listener per button. The lambda takes the member function to call, and a
    // button missing from the template is skipped without affecting the others.
    const auto wire = [self](const eng::Ref<eng::ui::Button>& button, void (HUDTotal::*handler)()) {
        if (eng::ui::Button* live = button.Get())
            live->onClick.AddListener([self, handler] {
                if (HUDTotal* hud = self.Get()) (hud->*handler)();
            });
    };
    wire(UpgradeBtn, &HUDTotal::OnClickUpgrade);
    wire(NextStageBtn, &HUDTotal::OnClickNextStage);
    wire(BoostBtn, &HUDTotal::OnClickBoost);
    wire(SettingBtn, &HUDTotal::OnClickSetting);

    // Called here so that the bar has its texts and subscriptions from creation on; later calls
    // renew them.
    TopCurrencySync();
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = CurrentMode();
    // Root and mode are tested separately, so the ride's seconds are followed even when no mode is
    // current yet.
    if (root) {
        root->VehicleSystem()
            .AdVehiceTimeProperty.Subscribe([this](int32_t seconds) { OnAdVehicleTimeChanged(seconds); })
            .AddTo(disposables);
    }
    // Vehicle and facility state belong to the mode's data. The bare this in these callbacks
    // relies on the bag ending the subscriptions no later than the HUD itself.
    if (mode) {
        mode->GetPlayerData()
            .VehiclePropertyIdx.Subscribe([this](int32_t idx) { OnVehicleIdxChanged(idx); })
            .AddTo(disposables);
        // Told after the opened facility's record is marked open.
        mode->GetStageData()
            .NextFacilityOpenOrderProperty.Subscribe([this](int32_t order) { OnFacilityOpened(order); }, true)
            .AddTo(disposables);
    }
    // Sets the unlockable buttons once directly, without waiting for a facility to open.
    ContentsOpenCheck();
    if (eng::ui::Text* fps = FpsText.Get()) fps->GetSceneObject().SetActive(false);
    // Init empties the mode's notice collection, so it belongs in this one-time set-up and not in
    // Show, where it would drop notices the player still needs.
    if (HudNoticeComponents* notices = HudNoticeComponent.Get()) notices->Init();
}

void HUDTotal::Show() {
    UIBase::Show();
    ContentsOpenCheck();
}

void HUDTotal::Update() {
    // Moves a tenth of the way towards the latest frame time. From 0.020 s, a frame of 0.030 s
    // gives 0.021 s, so a single slow frame barely shows.
    deltaTime += (eng::Time::DeltaTime() - deltaTime) * kDeltaTimeSmoothing;
}

// ---- currency bar ----

void HUDTotal::TopCurrencySync() {
    UIBase::TopCurrencySync();
    // Dropping the old subscriptions first keeps a repeated call from stacking handlers. It comes
    // before the early return, so a HUD without a bar keeps none either.
    currencyBag.Clear();
    HudCurrencyTop* bar = CurrencyTop.Get();
    UserDataSystem* data = UserDataSystem::Instance();
    if (!bar || !data) return;
    if (eng::ui::Text* cash = bar->CashText.Get()) {
        cash->SetText(std::to_string(data->Cash.Value()));
        data->HUDCash.Subscribe([this](int32_t mirror) { OnHudCashChanged(mirror); }).AddTo(currencyBag);
        // The mirror may lag behind (an icon still flying): the bar starts from the real cash.
        cash->SetText(std::to_string(data->Cash.Value()));
    }
    // The money mirror is followed only if the bar has a money text; without one there would be
    // nothing to rewrite.
    if (bar->MoneyText.Get()) {
        WriteMoneyText();
        data->HUDMoney.Subscribe([this](const eng::BigInteger& mirror) { OnHudMoneyChanged(mirror); })
            .AddTo(currencyBag);
    }
    WriteMoneyText();
}

void HUDTotal::OnHudCashChanged(int32_t cash) {
    // The bar and its text are looked up again at each change, so a missing or destroyed one just
    // skips the write.
    HudCurrencyTop* bar = CurrencyTop.Get();
    if (eng::ui::Text* text = bar ? bar->CashText.Get() : nullptr) text->SetText(std::to_string(cash));
}

void HUDTotal::OnHudMoneyChanged(const eng::BigInteger& /*mirror*/) {
    // The mirror only says when; the text always shows the real balance.
    WriteMoneyText();
}

void HUDTotal::WriteMoneyText() {
    HudCurrencyTop* bar = CurrencyTop.Get();
    eng::ui::Text* text = bar ? bar->MoneyText.Get() : nullptr;
    IUserDataMode* mode = CurrentMode();
    // Without a mode there is no balance to read, and the text keeps what it showed before.
    if (text && mode) text->SetText(ProjectUtility::CalculateMoneyToString(mode->GetMoney().Value()));
}

// ---- ride ----

void HUDTotal::OnAdVehicleTimeChanged(int32_t seconds) {
    // The text is optional: a template without it still gets the end of the ride below. The final
    // 0 is written too, so no old second stays on screen.
    if (eng::ui::Text* text = AdVehicleTimeText.Get())
        text->SetText(Quilmar::Utility::GetTimeStringFormattingShort(seconds));
    // The ride ends when its time runs out (at creation, with no ride, this only resets the flags).
    if (seconds <= 0)
        if (GameRoot* root = GameRoot::GetInstance()) root->VehicleSystem().AdVehicleActive(false);
}

void HUDTotal::OnVehicleIdxChanged(int32_t vehicleIdx) {
    // Any index above 0 counts as riding; 0 or less hides the marker.
    ProjectUtility::SetActiveCheck(VehicleObj.Get(), vehicleIdx > 0);
}

// ---- unlocks ----

void HUDTotal::OnFacilityOpened(int32_t openOrder) {
    // The order goes back to 0 only while a new stage's records are being made; the next opening of
    // the HUD checks that stage.
    if (openOrder > 0) ContentsOpenCheck();
}

// Asks the unlock system afresh each time and stores nothing, so it can be called at any moment
// and as often as needed. Without a root both buttons keep their current state.
void HUDTotal::ContentsOpenCheck() {
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    const ::ContentsOpenSystem& contents = root->ContentsOpenSystem();
    using Type = ::ContentsOpenSystem::ContentsOpenType;
    // The button's whole scene object is switched, so a locked feature is hidden and not just
    // greyed out. A missing button does not stop the check of the next one.
    if (eng::ui::Button* boost = BoostBtn.Get())
        ProjectUtility::SetActiveCheck(&boost->GetSceneObject(), contents.ContentsOpenCheck(Type::BoostBuff));
    if (eng::ui::Button* next = NextStageBtn.Get())
        ProjectUtility::SetActiveCheck(&next->GetSceneObject(),
                                       contents.ContentsOpenCheck(Type::NextStageBtn));
}

// ---- buttons ----

eng::Transform* HUDTotal::GetUpgradeBtn() const {
    return TransformOf(UpgradeBtn);
}
eng::Transform* HUDTotal::GetNextStageBtn() const {
    return TransformOf(NextStageBtn);
}
eng::Transform* HUDTotal::GetBoostBtn() const {
    return TransformOf(BoostBtn);
}
HudNoticeComponents* HUDTotal::GetHudNoticeComponent() const {
    return HudNoticeComponent.Get();
}

void HUDTotal::OnClickUpgrade() {
    // The popup is handed to a static callback, so its set-up does not rely on the HUD. Nothing
    // else here calls Init on it, so the callback must stay with the call.
    if (GameRoot* root = GameRoot::GetInstance())
        root->UISystem().OpenUI<PopupUpgrade>(&HUDTotal::OnUpgradePopupLoaded);
}

void HUDTotal::OnClickNextStage() {
    if (GameRoot* root = GameRoot::GetInstance())
        root->UISystem().OpenUI<PopupNextStage>(&HUDTotal::OnNextStagePopupLoaded);
}

void HUDTotal::OnClickSetting() {
    // The options popup is opened without a callback, as the HUD has no set-up to do on it.
    if (GameRoot* root = GameRoot::GetInstance()) root->UISystem().OpenUI<PopupOption>();
}

void HUDTotal::OnUpgradePopupLoaded(PopupUpgrade* popup) {
    // The callback accepts a null popup and then does nothing.
    if (popup) popup->Init();
}

void HUDTotal::OnNextStagePopupLoaded(PopupNextStage* popup) {
    if (popup) popup->Init();
}

void HUDTotal::Serialize(eng::Fields& fields) {
    // The base reads its own fields, among them the currency bar that TopCurrencySync needs. The
    // names below are the template's keys, so renaming one breaks the binding of existing
    // templates.
    UIBase::Serialize(fields);
    fields.Field("UpgradeBtn", UpgradeBtn);
    fields.Field("NextStageBtn", NextStageBtn);
    fields.Field("AdVehicleTimeText", AdVehicleTimeText);
    fields.Field("VehicleObj", VehicleObj);
    fields.Field("FpsText", FpsText);
    fields.Field("BoostBtn", BoostBtn);
    fields.Field("SettingBtn", SettingBtn);
    fields.Field("HudNoticeComponent", HudNoticeComponent);
}
