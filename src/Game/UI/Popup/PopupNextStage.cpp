#include "Game/UI/Popup/PopupNextStage.h"

#include <string>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Systems/FacilitySystem.h"
#include "Game/UI/FillRatio.h"
#include "Game/UI/Popup/PopupUpgrade.h"
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Table/Define/FacilityUpgrade.h"
#include "Quilmar/Table/Define/Localize.h"
#include "Quilmar/Table/Define/StageInfo.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/UI/UISystem.h"
#include "Quilmar/Utility/LocalizeExtention.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/assets/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

const Quilmar::StageInfoData* StageRow(int32_t stageIdx) {
    const Quilmar::StageInfo* stages = Quilmar::Tables::Find<Quilmar::StageInfo>();
    return stages ? stages->GetData(stageIdx) : nullptr;
}

// The foods of a stage: its Quilmar::FacilityUpgrade rows.
int32_t FoodCount(int32_t stageIdx) {
    const Quilmar::FacilityUpgrade* curves = Quilmar::Tables::Find<Quilmar::FacilityUpgrade>();
    if (!curves) return 0;
    int32_t count = 0;
    for (const Quilmar::FacilityUpgradeData& row : curves->DataList())
        if (row.stageidx() == stageIdx) ++count;
    return count;
}

void ShowStage(const Quilmar::StageInfoData& row, eng::ui::Image* picture, eng::ui::Text* name) {
    if (picture)
        if (const Config* config = Config::Instance())
            if (eng::gfx::SpritePtr sprite = config->GetIngameImg(row.nextstage_image()))
                picture->SetSprite(sprite);
    if (name)
        name->SetText(Quilmar::LocalizeExtention::GetString(Quilmar::Tables::Find<Quilmar::Localize>(),
                                                            row.nextstage_name()));
}

void SetCount(const eng::Ref<eng::ui::Text>& text, int32_t done, int32_t all) {
    if (eng::ui::Text* t = text.Get()) t->SetText(eng::Format("{0}/{1}", done, all));
}

}  // namespace

void PopupNextStage::Awake() {
    UIBase::Awake();
    eng::Ref<PopupNextStage> self(this);
    if (eng::ui::Button* next = NextStageBtn.Get())
        next->onClick.AddListener([self] {
            if (PopupNextStage* popup = self.Get()) popup->OnClickNextStage();
        });
    if (eng::ui::Button* facility = GotoFacilityUpgradeBtn.Get())
        facility->onClick.AddListener([self] {
            if (PopupNextStage* popup = self.Get()) popup->OnClickFacilityUpgrade();
        });
    if (eng::ui::Button* food = GoToFishUpgradeBtn.Get())
        food->onClick.AddListener([self] {
            if (PopupNextStage* popup = self.Get()) popup->OnClickFoodUpgrade();
        });
}

void PopupNextStage::Init() {
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = root ? root->UserData().CurMode() : nullptr;
    if (!mode) return;
    const int32_t stageIdx = mode->GetStageData().StageIdx;
    const Quilmar::StageInfoData* current = StageRow(stageIdx);
    const Quilmar::StageInfoData* next = StageRow(stageIdx + 1);

    if (current) {
        PurChaseMoney = current->next_stage_money();
        disposables.Clear();
        UpgradeSliderCheck();
        eng::Ref<PopupNextStage> self(this);
        for (const auto& record : mode->GetUpgradeGroupData().StageUpgradeCollectionList) {
            if (!record) continue;
            disposables.Add(record->IsBuyCheckProperty.Subscribe(
                [self](bool bought) {
                    if (PopupNextStage* popup = self.Get(); popup && bought) popup->UpgradeSliderCheck();
                },
                true));
        }
        disposables.Add(mode->GetMoney().Subscribe(
            [self](const eng::BigInteger&) {
                if (PopupNextStage* popup = self.Get()) popup->UpgradeSliderCheck();
            },
            true));
        ShowStage(*current, BeforeImg.Get(), BeforeFoodNameText.Get());
        if (eng::ui::Text* threshold = NextStagePurchaseValueText.Get())
            threshold->SetText(ProjectUtility::CalculateMoneyToString(PurChaseMoney));
    }

    ProjectUtility::SetActiveCheck(AfterStage.Get(), next != nullptr || !NoNextStage);
    ProjectUtility::SetActiveCheck(NoNextStage.Get(), next == nullptr);
    if (next) ShowStage(*next, AfterFoodImg.Get(), AfterFoodNameText.Get());
}

void PopupNextStage::UpgradeSliderCheck() {
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = root ? root->UserData().CurMode() : nullptr;
    if (!mode) return;

    Progress now;
    for (const auto& record : mode->GetUpgradeGroupData().StageUpgradeCollectionList) {
        ++now.upgrades;
        if (record && record->IsBuyCheckProperty.Value()) ++now.boughtUpgrades;
    }
    now.foods = FoodCount(mode->GetStageData().StageIdx);
    now.maxedFoods = root->FacilitySystem().GetFishUpgradeMaxLevelCount();
    now.moneyReached = mode->GetMoney().Value() >= PurChaseMoney;
    progress = now;

    if (eng::ui::Slider* slider = FacilityUpgradeSlider.Get())
        slider->SetValue(FillRatio::Of(now.boughtUpgrades, now.upgrades));
    SetCount(FacilityUpgradeCountText, now.boughtUpgrades, now.upgrades);
    SetCount(FishUpgradeMaxCountText, now.maxedFoods, now.foods);
    if (eng::ui::Slider* slider = FishUpgradeSlider.Get())
        slider->SetValue(FillRatio::Of(now.maxedFoods, now.foods));
    ProjectUtility::SetActiveCheck(FacilityUpgradeDone.Get(), now.UpgradesDone());
    ProjectUtility::SetActiveCheck(FishUpgradeDone.Get(), now.FoodsDone());
    ProjectUtility::SetActiveCheck(MoneyDone.Get(), now.moneyReached);
    if (eng::ui::Button* button = NextStageBtn.Get()) button->SetInteractable(now.AllMet());
}

void PopupNextStage::OnClickNextStage() {
    // The button's interactable state is the gate; a click from code meets the same gate, and a second
    // tap after this opening closed moves nothing.
    eng::ui::Button* button = NextStageBtn.Get();
    if (!button || !button->Interactable() || IsHiding() || !GetSceneObject().ActiveSelf()) return;
    Hide();
    if (GameRoot* root = GameRoot::GetInstance()) root->InGameSystem().NextGameStage(false);
}

void PopupNextStage::OnClickFacilityUpgrade() {
    OpenUpgrade(&PopupNextStage::OnFacilityUpgradeLoaded);
}

void PopupNextStage::OnClickFoodUpgrade() {
    OpenUpgrade(&PopupNextStage::OnFoodUpgradeLoaded);
}

void PopupNextStage::OnFacilityUpgradeLoaded(PopupUpgrade* popup) {
    if (!popup) return;
    popup->Init();
    popup->OnClickFacility();
}

void PopupNextStage::OnFoodUpgradeLoaded(PopupUpgrade* popup) {
    if (!popup) return;
    popup->Init();
    popup->OnClickProduct();
}

void PopupNextStage::OpenUpgrade(void (*onLoaded)(PopupUpgrade*)) {
    if (IsHiding() || !GetSceneObject().ActiveSelf()) return;
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    // Food levels are not observed here: what was bought over there shows once the upgrade popup closes.
    eng::Ref<PopupNextStage> self(this);
    root->UISystem().OpenUI<PopupUpgrade>(onLoaded, [self] {
        if (PopupNextStage* popup = self.Get()) popup->UpgradeSliderCheck();
    });
}

void PopupNextStage::Serialize(eng::Fields& fields) {
    UIBase::Serialize(fields);
    fields.Field("BeforeImg", BeforeImg);
    fields.Field("BeforeFoodNameText", BeforeFoodNameText);
    fields.Field("AfterFoodImg", AfterFoodImg);
    fields.Field("AfterFoodNameText", AfterFoodNameText);
    fields.Field("NextStagePurchaseValueText", NextStagePurchaseValueText);
    fields.Field("NextStageBtn", NextStageBtn);
    fields.Field("FacilityUpgradeCountText", FacilityUpgradeCountText);
    fields.Field("FishUpgradeMaxCountText", FishUpgradeMaxCountText);
    fields.Field("GoToFishUpgradeBtn", GoToFishUpgradeBtn);
    fields.Field("GotoFacilityUpgradeBtn", GotoFacilityUpgradeBtn);
    fields.Field("FacilityUpgradeSlider", FacilityUpgradeSlider);
    fields.Field("FishUpgradeSlider", FishUpgradeSlider);
    fields.Field("FacilityUpgradeDone", FacilityUpgradeDone);
    fields.Field("FishUpgradeDone", FishUpgradeDone);
    fields.Field("MoneyDone", MoneyDone);
    fields.Field("AfterStage", AfterStage);
    fields.Field("NoNextStage", NoNextStage);
}
