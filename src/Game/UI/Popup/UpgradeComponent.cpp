/*
 * Shows one one-time upgrade as a row and sells it. Set binds the row to an upgrade index, fills
 * the texts and icon from the tables and follows the player's money, which decides whether the
 * button can be pressed. A click checks the purchase again, applies the upgrade, hides the row,
 * takes the money and saves. Rows are reused, so Set must replace all that belongs to the previous
 * upgrade, while the click listener is added once in Awake.
 */
#include "Game/UI/Popup/UpgradeComponent.h"

#include <string>

#include "Game/Data/UpgradeData.h"
#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/NaviSystem.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Table/Define/FacilityInfo.h"
#include "Quilmar/Table/Define/Localize.h"
#include "Quilmar/Table/Define/UpgradeInfo.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/Utility/LocalizeExtention.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/assets/Fields.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Together with the money id below, names the balance that a purchase is charged to.
constexpr int32_t kCurrency = static_cast<int32_t>(Config::RewardType::Currency);
constexpr int32_t kMoney = static_cast<int32_t>(Config::CurrencyID::Money);

IUserDataMode* CurrentMode() {
    GameRoot* root = GameRoot::GetInstance();
    return root ? root->UserData().CurMode() : nullptr;
}

// The name of an upgrade row: a fishing-speed upgrade names the food of the fish room it speeds up.
std::string UpgradeName(const Quilmar::UpgradeInfoData& row, const Quilmar::Localize* localize, bool& known) {
    // Tells the caller whether the returned name can be used; it turns false only when the fish
    // room's row is missing.
    known = true;
    // All other upgrade types use their localized name as it stands.
    if (row.upgrade_type() != static_cast<int32_t>(UpgradeSystem::UpgradeType::FishCasherSpeedUp))
        return Quilmar::LocalizeExtention::GetString(localize, row.name());
    const Quilmar::FacilityInfo* facilities = Quilmar::Tables::Find<Quilmar::FacilityInfo>();
    // For this type value2 is the key of the fish room in the facility table.
    const Quilmar::FacilityInfoData* room = facilities ? facilities->GetData(row.value2()) : nullptr;
    if (!room) {
        // The caller then leaves the label's text alone instead of writing an empty name.
        known = false;
        return {};
    }
    // The room's fish index picks the food's text: index 3 reads the key "food_name_3". The result
    // then fills the placeholder in the upgrade's own name.
    const std::string food =
        Quilmar::LocalizeExtention::GetString(localize, eng::Format("food_name_{0}", room->fish_idx()));
    return Quilmar::LocalizeExtention::GetFormat(localize, row.name(), food);
}

}  // namespace

void UpgradeComponent::Awake() {
    if (eng::ui::Button* button = UpgradeBtn.Get()) {
        // Added here and not in Set, which runs again for each reuse: a second listener would call
        // OnClickBtn twice for one tap.
        eng::Ref<UpgradeComponent> self(this);
        button->onClick.AddListener([self] {
            if (UpgradeComponent* row = self.Get()) row->OnClickBtn();
        });
    }
}

void UpgradeComponent::Set(int32_t upgradeidx) {
    UpgradeIdx = upgradeidx;
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = CurrentMode();
    if (!root || !mode) return;
    const Quilmar::UpgradeInfo* upgrades = Quilmar::Tables::Find<Quilmar::UpgradeInfo>();
    // Upgrade rows are keyed by stage and index together, so the same index can mean another
    // upgrade in another stage.
    const Quilmar::UpgradeInfoData* row =
        upgrades ? upgrades->GetData({mode->GetStageData().StageIdx, UpgradeIdx}) : nullptr;
    if (!row) return;
    // Can be empty when the mode holds no such record; the row is still filled in, but OnClickBtn
    // then does nothing.
    UpgradeData = mode->GetUpgradeGroupData().FindUpgradeData(UpgradeIdx);
    // Kept as a big integer so that it can be compared with the money and charged without
    // conversion. It must be set before the subscription below, whose callback compares against
    // it.
    UpgradeCost = eng::BigInteger(row->cost());

    const Quilmar::Localize* localize = Quilmar::Tables::Find<Quilmar::Localize>();
    if (eng::ui::Text* desc = DescText.Get())
        desc->SetText(Quilmar::LocalizeExtention::GetFormat(localize, row->desc(), row->value()));
    bool nameKnown = true;
    const std::string name = UpgradeName(*row, localize, nameKnown);
    if (eng::ui::Text* label = UpgradeNameText.Get(); label && nameKnown) label->SetText(name);
    if (eng::ui::Text* cost = CostText.Get())
        cost->SetText(ProjectUtility::CalculateMoneyToString(UpgradeCost));
    if (eng::ui::Image* icon = UpgradeIcon.Get())
        if (const Config* config = Config::Instance()) icon->SetSprite(config->GetCommonImg(row->icon()));

    // Ends the money subscription of the row's previous use, so reused rows do not gather one more
    // at every Set.
    disposables.Clear();
    eng::Ref<UpgradeComponent> self(this);
    disposables.Add(mode->GetMoney().Subscribe([self](const eng::BigInteger&) {
        if (UpgradeComponent* r = self.Get()) r->RefreshButton();
    }));
    // Once more at the end of the frame, after whatever else this frame does to the money.
    root->WaitEndFrameCallback([self] {
        if (UpgradeComponent* r = self.Get()) r->RefreshButton();
    });
}

void UpgradeComponent::RefreshButton() {
    IUserDataMode* mode = CurrentMode();
    // Money equal to the cost is enough: at a cost of 500, a balance of 500 enables the button and
    // 499 disables it.
    if (eng::ui::Button* button = UpgradeBtn.Get(); button && mode)
        button->SetInteractable(mode->GetMoney().Value() >= UpgradeCost);
}

void UpgradeComponent::OnClickBtn() {
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = CurrentMode();
    if (!root || !mode || !UpgradeData) return;
    // Bought already (a second tap that reached the row before it hid): paid once is enough.
    if (UpgradeData->IsBuyCheckProperty.Value()) return;
    // Checked again at the click, because the button shows the balance of its last refresh, which
    // may be older.
    if (mode->GetMoney().Value() < UpgradeCost) return;
    UpgradeData->UpgradeGet();
    // The row is only hidden, not destroyed, so the members used below stay valid and the pool can
    // hand it out again.
    GetSceneObject().SetActive(false);
    root->UpgradeSystem().AddUpgradeData(UpgradeIdx, UpgradeData->UpgradeType);
    UserDataSystem& data = root->UserData();
    // The cost is paid as a negative reward. The change of balance also reaches the other rows
    // through their money subscriptions, which refresh their buttons.
    data.SetReward(kCurrency, kMoney, -UpgradeCost, true);
    // Saved after both the upgrade and the charge, so the save does not hold one without the
    // other.
    data.Save(false);
    NaviSystem& navi = root->NaviSystem();
    // Sets the step that PopupUpgrade::Hide looks for, so closing the popup after a purchase moves
    // a running guidance on.
    navi.CurNaviOnType = NaviSystem::NaviType::CloseUpgradeBtn;
    navi.NaviOff(NaviSystem::NaviType::UpgradeStart);
}

void UpgradeComponent::Serialize(eng::Fields& fields) {
    fields.Field("DescText", DescText);
    fields.Field("UpgradeNameText", UpgradeNameText);
    fields.Field("CostText", CostText);
    fields.Field("UpgradeBtn", UpgradeBtn);
    fields.Field("UpgradeIcon", UpgradeIcon);
}
