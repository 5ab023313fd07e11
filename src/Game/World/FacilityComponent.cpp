/*
 * Sets a facility up from its saved record and its table row, and carries it from closed to open.
 * Init looks up the stage, player and record, works out the capacity, applies the open state and
 * hands ContentsOpenComponent a callback to OpenFacility. OpenFacility marks the record, advances
 * the stage's opening order and runs Init again, so loading and opening share one path.
 * AfterOpening then starts what follows from it: tutorial, sound, guidance and the first
 * customers.
 */
#include "Game/World/FacilityComponent.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <string>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Systems/IStageWorld.h"
#include "Game/Systems/NaviSystem.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "Game/World/ContentsOpenComponent.h"
#include "Game/World/OtterBase.h"
#include "Game/World/StageFacilityRow.h"
#include "Quilmar/Scripts/SoundPlayer.h"
#include "Quilmar/Table/Define/FacilityInfo.h"
#include "Quilmar/Table/Define/StageInfo.h"
#include "Quilmar/Table/Tables.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"

namespace {

IUserDataMode* CurrentMode() {
    GameRoot* root = GameRoot::GetInstance();
    return root ? root->UserData().CurMode() : nullptr;
}

// Base capacity plus the bought upgrade sum, truncated toward zero and kept within 32 bits.
int32_t CapacityWith(int32_t base, float upgrades) {
    // Added as doubles, so a large base plus upgrades cannot overflow before the clamp. A base of
    // 10 with upgrades of 2.9 gives 12.
    const double sum = static_cast<double>(base) + std::trunc(static_cast<double>(upgrades));
    // The negated comparison also catches NaN, which would otherwise reach the integer cast.
    if (!(sum > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::min<double>(sum, std::numeric_limits<int32_t>::max()));
}

// The guidance step that opening the facility leads to; the other facilities lead nowhere.
std::optional<NaviSystem::NaviType> GuidanceAfterOpening(Config::FacilityTypeIdx facility) {
    switch (facility) {
        case Config::FacilityTypeIdx::CheckoutCounter:
            return NaviSystem::NaviType::Rack_01;
        case Config::FacilityTypeIdx::RedSnapperDisplay:
            return NaviSystem::NaviType::Fish_01;
        case Config::FacilityTypeIdx::RedSnapperFishing:
            return NaviSystem::NaviType::Fishing;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Runs again when the facility opens, so every step here must bear repeating. An early return
// leaves the later steps undone and their fields as they were.
void FacilityComponent::Init() {
    consumerOrder = 0;
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = CurrentMode();
    if (!root || !mode) return;
    if (InGameTycoon* tycoon = root->InGameSystem().GetInGame<InGameTycoon>()) {
        InGameStage = tycoon->curInGameStage;
        Player = tycoon->GetPlayer();
    }
    StageData& stage = mode->GetStageData();
    FacilityData = stage.FindFacilityData(FacilityIdx());

    const Quilmar::FacilityInfo* info = Quilmar::Tables::Find<Quilmar::FacilityInfo>();
    const Quilmar::FacilityInfoData* row = info ? info->GetData(FacilityIdx()) : nullptr;
    if (!row) {
        eng::Log::Errorf("Facility {}: no FacilityInfo row", FacilityIdx());
        return;
    }
    BaseCapacity = row->start_capacity();
    // A facility without a row for this stage keeps its base capacity but gets no upgraded
    // maximum, open state or opening callback.
    if (!FindStageFacilityRow(stage.StageIdx, FacilityIdx())) return;

    CapacityMaxCount = CapacityWith(
        BaseCapacity,
        root->UpgradeSystem().GetUpgradeValue(UpgradeSystem::UpgradeType::ShelfCapacityUp, FacilityIdx()));
    ApplyOpenState();
    if (ContentsOpenComponent)
        ContentsOpenComponent->Set(FacilityData, [self = eng::Ref<FacilityComponent>(this)] {
            if (self) self->OpenFacility();
        });
}

void FacilityComponent::ApplyOpenState() {
    const bool open = IsOpenFacility();
    // While closed the body is only a trigger and does not block; once open it is solid and
    // produces the collision contacts that the counter relies on.
    if (RigidCol) RigidCol->SetTrigger(!open);
    for (const eng::Ref<eng::SceneObject>& object : FacilityOpenList)
        if (object) object->SetActive(open);
}

eng::SceneObject* FacilityComponent::GetConsumerTr() {
    if (ConsumerWaitTr.empty()) return nullptr;
    // Hands the places out in turn. The cursor may equal the list size after the last place, and
    // the modulo wraps it: with three places the calls give 0, 1, 2 and then 0 again. It never
    // exceeds the size, so it cannot overflow.
    const size_t i = static_cast<size_t>(consumerOrder) % ConsumerWaitTr.size();
    consumerOrder = static_cast<int32_t>(i + 1);
    return ConsumerWaitTr[i].Get();
}

eng::SceneObject* FacilityComponent::GetConsumerTr(int32_t order) const {
    // Unlike the overload without an argument, this neither wraps nor moves the cursor; an order
    // out of range gives null.
    if (order < 0 || static_cast<size_t>(order) >= ConsumerWaitTr.size()) return nullptr;
    return ConsumerWaitTr[static_cast<size_t>(order)].Get();
}

bool FacilityComponent::IsMaxCountCheck() {
    // Without a record the facility counts as not full. A count above the maximum still counts as
    // full.
    return FacilityData && FacilityData->CapacityCountProperty.Value() >= CapacityMaxCount;
}

eng::SceneObject* FacilityComponent::GetContentsOpenComponentTr() const {
    return ContentsOpenComponent ? &ContentsOpenComponent->GetSceneObject() : nullptr;
}

void FacilityComponent::OpenFacility() {
    if (!FacilityData) {
        eng::Log::Error("OpenFacility: FacilityData is null");
        return;
    }
    // Checked before the record is marked open: an open record whose world was never set up for it
    // would keep its closed body and hidden objects for the rest of the stage.
    IUserDataMode* mode = CurrentMode();
    if (!mode) {
        eng::Log::Error("OpenFacility: GameRoot or UserData path is null");
        return;
    }
    // Marked before Init runs, so that the set-up below applies the open state. Each call advances
    // the opening order by one, so this must run once per opening.
    FacilityData->IsOpen = true;
    eng::rx::Property<int32_t>& order = mode->GetStageData().NextFacilityOpenOrderProperty;
    order.SetValue(order.Value() + 1);
    Init();
    AfterOpening();
}

void FacilityComponent::AfterOpening() {
    // The facility is already open and set up by now, so a failure in these follow-ups is logged
    // and does not undo the opening or reach the caller.
    try {
        const Quilmar::StageInfo* stages = Quilmar::Tables::Find<Quilmar::StageInfo>();
        IUserDataMode* mode = CurrentMode();
        const Quilmar::StageInfoData* stage =
            stages && mode ? stages->GetData(mode->GetStageData().StageIdx) : nullptr;
        // A row is found only through a mode, and a mode only through an existing GameRoot, which
        // is why the GetInstance calls below go unchecked.
        if (!stage) return;
        // The grill's display on the first stage is introduced once per save.
        TutorialSystem& tutorials = GameRoot::GetInstance()->TutorialSystem();
        if (stage->stageidx() == 1 && FacilityTypeIdx == Config::FacilityTypeIdx::GrilledRedSnapperDisplay &&
            !tutorials.IsClearTuto(TutorialSystem::Tuto_1))
            tutorials.StartTutorial(TutorialSystem::Tuto_1, false);
        if (SoundPlayer* sound = SoundPlayer::Instance()) sound->PlaySound("newcontents");
        if (const std::optional<NaviSystem::NaviType> next = GuidanceAfterOpening(FacilityTypeIdx))
            GameRoot::GetInstance()->NaviSystem().NextNavi(*next);
        // Only the facility that the stage row names brings in the first customers; for the others
        // the follow-ups end here.
        if (stage->consumerfirst_idx() != FacilityIdx()) return;
        IStageWorld* world = LoadedStageWorld();
        if (!world) return;
        const float customers = GameRoot::GetInstance()->UpgradeSystem().GetUpgradeValue(
            UpgradeSystem::UpgradeType::AddCustomer, -1);
        // Comparing as floats rounds a fractional amount up: 2.5 spawns three customers, for i =
        // 0, 1 and 2. Zero or less spawns none.
        for (int32_t i = 0; static_cast<float>(i) < customers; ++i) world->SpawnCustomer();
    } catch (const std::exception& failure) {
        eng::Log::Error(std::string("OpenFacility 실행 중 오류 발생: ") + failure.what());
    }
}

// The strings are the keys under which templates supply these fields, so renaming one here means
// renaming it in the templates too.
void FacilityComponent::Serialize(eng::Fields& fields) {
    eng::Component::Serialize(fields);
    fields.Field("FacilityTypeIdx", FacilityTypeIdx, Config::FacilityTypeIdxNames);
    fields.Field("RigidCol", RigidCol);
    fields.Field("FacilityOpenList", FacilityOpenList);
    fields.Field("ConsumerWaitTr", ConsumerWaitTr);
    fields.Field("ContentsOpenComponent", ContentsOpenComponent);
}
