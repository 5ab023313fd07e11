/*
 * Ties one facility record to the stage's next unlock order and moves the player's money into it.
 * Set stores the record and the callback and subscribes to the order; OnOrderChanged then shows or
 * hides the spot and its label. The trigger handlers switch OnEnter, which gates the payment in
 * Update, and Update calls OpenFacility once the paid total reaches GoalCount. The label comes
 * through a loading callback, so the methods that use it check for it first.
 */
#include "Game/World/ContentsOpenComponent.h"

#include "Game/Data/UserDataSystem.h"
#include "Game/Effect/EffectSystem.h"
#include "Game/Effect/MoneyEffect.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/World/OtterBase.h"
#include "Game/World/StageFacilityRow.h"
#include "Game/World/UnlockPayment.h"
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Table/Define/FacilityInfo.h"
#include "Quilmar/Table/Define/StageFacilityInfo.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/UI/Base/WorldUI/NewFacilityUI.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/assets/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"

namespace {

IUserDataMode* CurrentMode() {
    GameRoot* root = GameRoot::GetInstance();
    return root ? root->UserData().CurMode() : nullptr;
}

bool IsPlayer(const eng::SceneObject& other) {
    // The layer is looked up by name on the first call only and kept for the rest of the run.
    static const int playerLayer = eng::Layers::NameToLayer("Player");
    return other.Layer() == playerLayer;
}

}  // namespace

void ContentsOpenComponent::Set(std::shared_ptr<::FacilityData> facilitydata,
                                std::function<void()> openaction) {
    // Old subscriptions go before the early return, so even a Set with a null record leaves no
    // handler running for the previous facility.
    disposables.Clear();
    IUserDataMode* mode = CurrentMode();
    if (!mode || !facilitydata) return;
    StageData& stage = mode->GetStageData();
    const Quilmar::StageFacilityInfoData* row =
        FindStageFacilityRow(stage.StageIdx, facilitydata->FacilityIdx);
    // Without a table row the order is 0, so the spot can only show while the stage's next order
    // is 0 too.
    FacilityOpenOrder = row ? row->openorder() : 0;
    IsNoneFocusTargetFacility = stage.StageIdx == 1 && FacilityOpenOrder == 3;

    FacilityData = std::move(facilitydata);
    // IsNext reads FacilityOpenOrder and FacilityData, so both must be set by now. An open
    // facility is never next, so its spot is hidden here before the return below.
    GetSceneObject().SetActive(IsNext(stage.NextFacilityOpenOrderProperty.Value()));
    if (FacilityData->IsOpen) return;

    OpenAction = std::move(openaction);
    InGameTycoon* tycoon = GameRoot::GetInstance()->InGameSystem().GetInGame<InGameTycoon>();
    Player = tycoon ? tycoon->GetPlayer() : nullptr;
    GoalCount = row ? row->open_cost() : 0;
    if (FacilitySprite) {
        const Quilmar::FacilityInfo* info = Quilmar::Tables::Find<Quilmar::FacilityInfo>();
        const Quilmar::FacilityInfoData* picture = info ? info->GetData(FacilityData->FacilityIdx) : nullptr;
        if (picture && Config::Instance())
            FacilitySprite->SetSprite(Config::Instance()->GetIngameImg(picture->image()));
    }

    // The handler captures this directly, so the subscription must not outlive the component; the
    // bag is cleared at the next Set and in OnDestroy.
    stage.NextFacilityOpenOrderProperty.Subscribe([this](int32_t order) { OnOrderChanged(order); }, true)
        .AddTo(disposables);

    if (NewFacilityUI) return;
    // The spot may be gone by the time the label arrives, so the callback holds a Ref and looks up
    // the mode again instead of using the locals above.
    eng::Ref<ContentsOpenComponent> self(this);
    GameRoot::GetInstance()->UISystem().LoadFloatingUI<::NewFacilityUI>([self](::NewFacilityUI* label) {
        ContentsOpenComponent* spot = self.Get();
        IUserDataMode* current = CurrentMode();
        if (!spot || !label || !current || !spot->FacilityData) return;
        spot->NewFacilityUI = label;
        // The order may have moved on while the label was loading, so visibility follows the
        // current value.
        label->GetSceneObject().SetActive(
            spot->IsNext(current->GetStageData().NextFacilityOpenOrderProperty.Value()));
        label->Init(spot->NewRoot ? &spot->NewRoot->GetTransform() : &spot->GetTransform());
        label->SliderValue(spot->FacilityData->MoneyCount, eng::BigInteger(spot->GoalCount));
    });
}

void ContentsOpenComponent::OnOrderChanged(int32_t order) {
    ::NewFacilityUI* label = NewFacilityUI.Get();
    if (!label) return;
    GameRoot* root = GameRoot::GetInstance();
    // The camera turns to the label after 1 s and is released after 3 s, so it stays there for
    // about 2 s. Both callbacks look up the root, the game and the camera again, since these can
    // be gone by then.
    if (IsNext(order) && !IsNoneFocusTargetFacility && root) {
        eng::Ref<::NewFacilityUI> target(label);
        root->WaitTimeAndCallback(1.f, [target] {
            GameRoot* r = GameRoot::GetInstance();
            InGameTycoon* tycoon = r ? r->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
            if (target && tycoon && tycoon->IngameCamera())
                tycoon->IngameCamera()->FoucsPosition(target->GetTransform());
        });
        root->WaitTimeAndCallback(3.f, [] {
            GameRoot* r = GameRoot::GetInstance();
            InGameTycoon* tycoon = r ? r->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
            if (tycoon && tycoon->IngameCamera()) tycoon->IngameCamera()->FocusOff();
        });
    }
    GetSceneObject().SetActive(IsNext(order));
    label->GetSceneObject().SetActive(IsNext(order));
}

void ContentsOpenComponent::OnTriggerEnter2D(eng::SceneObject& other) {
    if (!IsPlayer(other) || !IsClosed()) return;
    // Payment starts only if the label is visible at the moment of entry.
    if (NewFacilityUI && NewFacilityUI->GetSceneObject().ActiveSelf()) OnEnter = true;
    // A new visit starts again at the slowest step; speed gained in an earlier visit is not kept.
    MoneySpeedCount = 0;
    FacilityOpenSpeed = UnlockPayment::kFirstInterval;
}

void ContentsOpenComponent::OnTriggerExit2D(eng::SceneObject& other) {
    if (!IsPlayer(other) || !IsClosed()) return;
    OnEnter = false;
}

void ContentsOpenComponent::Update() {
    IUserDataMode* mode = CurrentMode();
    // With no money left the timer stands still too, so payment resumes from the time already
    // gathered.
    if (!IsClosed() || !OnEnter || !mode || mode->GetMoney().Value() <= 0) return;
    moneydeltime += eng::Time::DeltaTime();
    if (moneydeltime < FacilityOpenSpeed) return;

    // The step is raised before Amount is called, so the first tick of a visit already pays for
    // the step after 0.
    MoneySpeedCount = UnlockPayment::NextStep(MoneySpeedCount);
    FacilityOpenSpeed = UnlockPayment::NextInterval(FacilityOpenSpeed);
    PlayMoneyEffect();
    moneydeltime = 0.f;

    const eng::BigInteger amount = UnlockPayment::Amount(MoneySpeedCount, eng::BigInteger(GoalCount),
                                                         FacilityData->MoneyCount, mode->GetMoney().Value());
    // The amount goes out negated here and is added to the facility on the next line; the two must
    // stay paired so that money is neither lost nor created.
    GameRoot::GetInstance()->UserData().SetReward(1, 1, -amount, true);
    FacilityData->MoneyCount += amount;
    if (NewFacilityUI) NewFacilityUI->SliderValue(FacilityData->MoneyCount, eng::BigInteger(GoalCount));
    // The stored total is compared, so money from earlier visits counts: with a cost of 100 and 90
    // already paid, a tick of 10 opens the facility.
    if (FacilityData->MoneyCount >= GoalCount) OpenFacility();
}

void ContentsOpenComponent::PlayMoneyEffect() {
    OtterBase* player = Player.Get();
    GameRoot* root = GameRoot::GetInstance();
    if (!player || !root) return;
    // Copied to a local so that the lambda depends on the target alone and not on this component.
    eng::Ref<eng::SceneObject> target = MoneyRootTr;
    root->EffectSystem().MultiPlay<MoneyEffect>(player->GetTransform().Position(),
                                                [target](MoneyEffect* coin) {
                                                    if (!coin) return;
                                                    coin->SetAutoRemove(true, 1.f);
                                                    eng::Ref<MoneyEffect> flying(coin);
                                                    coin->Init(target.Get(), [flying] {
                                                        GameRoot* r = GameRoot::GetInstance();
                                                        // The coin may already be gone when it is due to
                                                        // arrive, hence the second check before it is handed
                                                        // back.
                                                        if (!flying || !r) return;
                                                        flying->GetSceneObject().SetActive(false);
                                                        r->EffectSystem().ReturnMultiEffect(flying.Get());
                                                    });
                                                });
}

void ContentsOpenComponent::OpenFacility() {
    if (NewFacilityUI) NewFacilityUI->GetSceneObject().SetActive(false);
    // This method is public and can run before Set has supplied an action; calling an empty
    // std::function would throw.
    if (OpenAction) OpenAction();
}

void ContentsOpenComponent::Serialize(eng::Fields& fields) {
    eng::Component::Serialize(fields);
    fields.Field("FacilitySprite", FacilitySprite);
    fields.Field("NewRoot", NewRoot);
    fields.Field("MoneyRootTr", MoneyRootTr);
}
