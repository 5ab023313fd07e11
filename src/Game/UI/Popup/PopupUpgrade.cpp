/*
 * Runs the upgrade popup's two tabs, its currency bar and the rows of one-time upgrades. Awake
 * wires the toggles and the bar once; Init then runs at each opening, picks the tab and rebuilds
 * the rows from the current mode's upgrade list. Showing starts a routine that selects CurrentTab
 * again once the toggles have settled, so tab choices made between Init and that moment take
 * effect. Two bags split the subscriptions: one is emptied whenever the popup is disabled, the
 * other keeps the currency bar up to date.
 */
#include "Game/UI/Popup/PopupUpgrade.h"

#include <memory>
#include <string>

#include "Game/Data/UpgradeData.h"
#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/NaviSystem.h"
#include "Game/UI/Popup/PopupNextStage.h"
#include "Game/UI/Popup/UpgradeComponent.h"
#include "Game/UI/Popup/UpgradeProductComponentGroup.h"
#include "Quilmar/UI/Base/HudCurrencyTop.h"
#include "Quilmar/UI/UISystem.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

constexpr const char* kNormalTrigger = "Normal";
constexpr const char* kSelectedTrigger = "Selected";
constexpr int kTabSettleFrameEnds = 3;  // frame ends into the show before the tab is selected again

// Maps the tab names used in templates to the enum for Serialize; a changed string no longer
// matches templates that hold the old one.
constexpr eng::EnumName<PopupUpgrade::TabType> kTabTypeNames[] = {
    {"ProductTab", PopupUpgrade::TabType::ProductTab},
    {"FacilityTab", PopupUpgrade::TabType::FacilityTab},
};

// Gives null both for an empty reference and for a toggle without an animator, so callers need a
// single test.
eng::anim::Animator* AnimatorOf(const eng::Ref<eng::ui::Toggle>& toggle) {
    eng::ui::Toggle* t = toggle.Get();
    return t ? t->GetComponent<eng::anim::Animator>() : nullptr;
}

// Null when there is no running game or it has no current mode. It is looked up at each use and
// not stored, so callers work on the mode of that moment.
IUserDataMode* CurrentMode() {
    GameRoot* root = GameRoot::GetInstance();
    return root ? root->UserData().CurMode() : nullptr;
}

}  // namespace

void PopupUpgrade::Awake() {
    UIBase::Awake();
    TopCurrencySync();
    // The listeners look the popup up through this reference at every call, so a call that comes
    // after the popup is gone does nothing.
    const eng::Ref<PopupUpgrade> self(this);
    for (size_t i = 0; i < TabToggles.size(); ++i) {
        eng::ui::Toggle* toggle = TabToggles[i].Get();
        if (!toggle) continue;
        // Switched off before the listener is added: ChangeTab writes CurrentTab even for a toggle
        // going off, and this reset must not reach it.
        toggle->SetIsOn(false);
        const auto tab = static_cast<TabType>(i);
        toggle->onValueChanged.AddListener([self, tab](bool on) {
            if (PopupUpgrade* popup = self.Get()) popup->ChangeTab(tab, on);
        });
    }
}

void PopupUpgrade::OnDisable() {
    UIBase::OnDisable();
    // Drops the watch on the upgrade list. The currency bar's subscriptions sit in currencyBag and
    // go on while the popup is hidden.
    disposables.Clear();
}

void PopupUpgrade::TopCurrencySync() {
    HudCurrencyTop* bar = CurrencyTop.Get();
    GameRoot* root = GameRoot::GetInstance();
    if (!bar || !root) return;
    UserDataSystem& data = root->UserData();
    // Emptied first, so a repeated call does not leave two subscriptions writing the same text.
    currencyBag.Clear();
    const eng::Ref<PopupUpgrade> self(this);
    if (eng::ui::Text* cash = bar->CashText.Get()) {
        cash->SetText(std::to_string(data.Cash.Value()));
        currencyBag.Add(data.HUDCash.Subscribe([self](int32_t mirror) {
            if (PopupUpgrade* popup = self.Get())
                if (HudCurrencyTop* b = popup->CurrencyTop.Get(); b && b->CashText)
                    b->CashText->SetText(std::to_string(mirror));
        }));
        // If subscribing delivers the mirror's value at once, that value has just replaced the
        // real balance; this second write puts the real one back.
        cash->SetText(std::to_string(data.Cash.Value()));
    }
    if (eng::ui::Text* money = bar->MoneyText.Get()) {
        // The money text shows the real balance; the mirror only says when to write it again.
        auto writeMoney = [self] {
            // Popup, text and mode are all looked up again at each change, since any of them can
            // be missing by then.
            PopupUpgrade* popup = self.Get();
            HudCurrencyTop* b = popup ? popup->CurrencyTop.Get() : nullptr;
            IUserDataMode* mode = CurrentMode();
            if (b && b->MoneyText && mode)
                b->MoneyText->SetText(ProjectUtility::CalculateMoneyToString(mode->GetMoney().Value()));
        };
        if (CurrentMode())
            money->SetText(ProjectUtility::CalculateMoneyToString(CurrentMode()->GetMoney().Value()));
        currencyBag.Add(data.HUDMoney.Subscribe([writeMoney](const eng::BigInteger&) { writeMoney(); }));
    }
}

void PopupUpgrade::Init() {
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = CurrentMode();
    // Chosen before the contents are switched below, which follow CurrentTab. An opener that wants
    // another tab must therefore pick it after Init.
    CurrentTab = root && root->NaviSystem().IsNaviOn ? TabType::FacilityTab : TabType::ProductTab;
    if (UpgradeProductComponentGroup* products = ProductComponentGroup.Get()) products->Init();
    if (eng::SceneObject* product = ProductRoot.Get()) product->SetActive(CurrentTab == TabType::ProductTab);
    if (eng::SceneObject* facility = FacilityRoot.Get())
        facility->SetActive(CurrentTab == TabType::FacilityTab);
    // Hides the rows of the previous opening before Take hands out rows for this one; without it,
    // rows of upgrades bought since would stay in the list.
    rows.HideAll();
    // The popup is reused, so the previous opening's watch must go before a new one is added. It
    // goes even when there is no mode and Init stops at the next line.
    disposables.Clear();
    if (!mode) return;
    const eng::Ref<PopupUpgrade> self(this);
    const eng::rx::Collection<std::shared_ptr<UpgradeData>>& upgrades =
        mode->GetUpgradeGroupData().StageUpgradeCollectionList;
    // An upgrade added while the popup is open only updates the marker; its row is made at the
    // next Init.
    disposables.Add(upgrades.ObserveAdd([self](std::size_t, const std::shared_ptr<UpgradeData>&) {
        if (PopupUpgrade* popup = self.Get()) popup->RefreshEndGroup();
    }));
    RefreshEndGroup();
    for (const std::shared_ptr<UpgradeData>& record : upgrades) {
        // Bought upgrades get no row: of three records with the second one bought, only the first
        // and third take one.
        if (!record || record->IsBuyCheckProperty.Value()) continue;
        // The row gets just the index and finds its record again in Set, so the callback need not
        // hold the record.
        const int32_t upgradeIdx = record->UpgradeIdx;
        rows.Take([upgradeIdx](eng::SceneObject& row) {
            if (auto* line = row.GetComponent<UpgradeComponent>()) line->Set(upgradeIdx);
        });
    }
}

void PopupUpgrade::RefreshEndGroup() {
    IUserDataMode* mode = CurrentMode();
    eng::SceneObject* marker = EndGroupObj.Get();
    if (!mode || !marker) return;
    // Starts true, so an empty list counts as all bought and shows the marker. Null records are
    // passed over; a single unbought record turns it off.
    bool allBought = true;
    for (const std::shared_ptr<UpgradeData>& record : mode->GetUpgradeGroupData().StageUpgradeCollectionList)
        if (record && !record->IsBuyCheckProperty.Value()) allBought = false;
    marker->SetActive(allBought);
}

void PopupUpgrade::OnClickProduct() {
    CurrentTab = TabType::ProductTab;
    if (eng::SceneObject* product = ProductRoot.Get()) product->SetActive(true);
    if (eng::SceneObject* facility = FacilityRoot.Get()) facility->SetActive(false);
}

void PopupUpgrade::OnClickFacility() {
    CurrentTab = TabType::FacilityTab;
    if (eng::SceneObject* product = ProductRoot.Get()) product->SetActive(false);
    if (eng::SceneObject* facility = FacilityRoot.Get()) facility->SetActive(true);
}

void PopupUpgrade::SelectTab(TabType tab) {
    if (tab == TabType::ProductTab)
        OnClickProduct();
    else
        OnClickFacility();
}

void PopupUpgrade::ChangeTab(TabType tab, bool on) {
    CurrentTab = tab;
    // Only a toggle going on swaps the contents; one going off leaves them as they are.
    if (on) SelectTab(tab);
    // All tabs get the normal trigger first, so that after a switch only the chosen one is sent
    // the selected trigger.
    for (const eng::Ref<eng::ui::Toggle>& toggle : TabToggles)
        if (eng::anim::Animator* anim = AnimatorOf(toggle)) anim->SetTrigger(kNormalTrigger);
    const auto index = static_cast<size_t>(tab);
    // A template may list fewer toggles than there are tabs. With one toggle, the facility tab's
    // index 1 is out of range and the method ends here, its content already swapped.
    if (index >= TabToggles.size()) return;
    eng::anim::Animator* anim = AnimatorOf(TabToggles[index]);
    if (!anim) return;
    if (on) {
        // Called from the toggle's own handler, the toggle is already on and this is skipped.
        // Called for a toggle that is off, switching it on comes back here through the handler,
        // and this test ends the loop.
        if (eng::ui::Toggle* toggle = TabToggles[index].Get(); toggle && !toggle->IsOn())
            toggle->SetIsOn(true);
        anim->SetTrigger(kSelectedTrigger);
    } else {
        anim->SetTrigger(kNormalTrigger);
    }
}

void PopupUpgrade::OnShowBefore() {
    UIBase::OnShowBefore();
    StartRoutine(WaitOneFrame(eng::Ref<PopupUpgrade>(this)));
}

// Static, with the popup passed as a reference, because the routine sleeps over several frame ends
// and the popup may be gone when it wakes.
eng::Routine PopupUpgrade::WaitOneFrame(eng::Ref<PopupUpgrade> self) {
    for (int i = 0; i < kTabSettleFrameEnds; ++i) co_await eng::EndOfFrame();
    if (PopupUpgrade* popup = self.Get()) popup->ReselectCurrentTab();
}

void PopupUpgrade::ReselectCurrentTab() {
    for (const eng::Ref<eng::ui::Toggle>& toggle : TabToggles)
        if (eng::anim::Animator* anim = AnimatorOf(toggle)) anim->SetTrigger(kNormalTrigger);
    const auto index = static_cast<size_t>(CurrentTab);
    eng::ui::Toggle* toggle = index < TabToggles.size() ? TabToggles[index].Get() : nullptr;
    if (!toggle) return;
    // A toggle that is already on has no change to report, so its handler would stay silent and
    // the tab is selected directly. During the guidance, for example, CurrentTab is 1: if that
    // toggle is off, switching it on runs ChangeTab for the facility tab.
    if (toggle->IsOn()) {
        if (eng::anim::Animator* anim = AnimatorOf(TabToggles[index])) anim->SetTrigger(kSelectedTrigger);
        ChangeTab(CurrentTab, true);
    } else {
        toggle->SetIsOn(true);  // its handler selects the tab
    }
}

void PopupUpgrade::OnShowAfter() {
    UIBase::OnShowAfter();
    if (GameRoot* root = GameRoot::GetInstance(); root && root->NaviSystem().IsNaviOn)
        root->NaviSystem().NextNavi(NaviSystem::NaviType::UpgradeBtn);
}

void PopupUpgrade::Hide() {
    UIBase::Hide();
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    // Levels and upgrades bought here change how far the stage is from the next one.
    if (PopupNextStage* nextStage = root->UISystem().GetUI<PopupNextStage>()) nextStage->UpgradeSliderCheck();
    NaviSystem& navi = root->NaviSystem();
    // A purchase in UpgradeComponent sets this step, so closing the popup moves the guidance on
    // only when it is waiting for the close.
    if (navi.IsNaviOn && navi.CurNaviOnType == NaviSystem::NaviType::CloseUpgradeBtn)
        navi.NextNavi(NaviSystem::NaviType::CloseUpgradeBtn);
}

void PopupUpgrade::Serialize(eng::Fields& fields) {
    UIBase::Serialize(fields);
    fields.Field("ProductComponentGroup", ProductComponentGroup);
    // The row template and its parent belong to the row pool but are read as fields of the popup.
    fields.Field("RowTemplate", rows.RowTemplate);
    fields.Field("CachedRoot", rows.CachedRoot);
    fields.Field("ProductRoot", ProductRoot);
    fields.Field("FacilityRoot", FacilityRoot);
    fields.Field("CurrentTab", CurrentTab, kTabTypeNames);
    fields.Field("TabToggles", TabToggles);
    fields.Field("EndGroupObj", EndGroupObj);
}
