/*
 * Chooses a transport worker's next job and fills its step queue. StartWork drops the old job and
 * has TargetWorkFacility go through the stage's facility records, collect each job possible there
 * and draw one. The Handle checks only ask; the matching start function looks the facilities up
 * again and queues the steps, and NextWorkAction then runs the first. CarryCasherWorkFacilityIdx
 * holds the facility being worked on, with -1 for none. When nothing can be started the worker
 * goes into Wait, where the retry timer calls StartWork again.
 */
#include "Game/World/CarryCasher.h"

#include <optional>

#include "Game/Data/IUserDataMode.h"
#include "Game/World/BucketComponent.h"
#include "Game/World/CookStationAccess.h"
#include "Game/World/FishRoomComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/RackComponent.h"
#include "Quilmar/Table/Define/CookingInfo.h"
#include "Quilmar/Table/Define/FacilityInfo.h"
#include "Quilmar/Table/Define/FishInfo.h"
#include "Quilmar/Table/Tables.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

// Choosing and starting a transport worker's job.

namespace {

// Compared with "<=", so index 100 itself is skipped and 101 is the first one considered.
constexpr int32_t kWorkFacilitiesAbove = 100;  // fish rooms, the counter and the cooking stations

// Null when the table is not loaded or has no such row; callers treat both as "no job here".
const Quilmar::FacilityInfoData* FacilityRow(int32_t facilityidx) {
    const Quilmar::FacilityInfo* info = Quilmar::Tables::Find<Quilmar::FacilityInfo>();
    return info ? info->GetData(facilityidx) : nullptr;
}

}  // namespace

void CarryCasher::StartWork() {
    // Given up before the search, so the facility of the last job can be chosen again.
    CarryCasherWorkFacilityIdx = -1;
    // A new job starts from an empty queue; waits still pending for an earlier one end without effect.
    ++jobSerial;
    WorkActionQueue.clear();
    if (TargetWorkFacility()) {
        // Work must be set before the first step runs. If the pickup point is missing, that step
        // ends the job and puts the worker into Wait; setting Work afterwards would overwrite this
        // and stop the retry timer.
        ChangeState(OtterState::Work);
        NextWorkAction();
    } else {
        // A failed search starts a full 3 s wait, whatever time had already been gathered.
        waitdeltime = 0.f;
        ChangeState(OtterState::Wait);
    }
    eng::Log::Infof("[CarryCasher] StartWork called. FoundTarget: {}", CarryCasherWorkFacilityIdx);
}

// Each possible job is its own entry, and the draw is among entries, not facilities. If a station
// allows both station jobs and one fish room allows a fish run, there are 3 entries and the
// station is drawn in 2 of 3 cases on average.
bool CarryCasher::TargetWorkFacility() {
    InGameStage* stage = Stage();
    IUserDataMode* mode = Environment().userData;
    if (!stage || !mode) return false;
    candidates.clear();
    const auto& records = mode->GetStageData().StageFacilityDataList;
    // Counts down with an unsigned index: 3 records are visited as 2, 1, 0, and an empty list ends
    // at the first test without wrapping around.
    for (size_t k = records.size(); k-- > 0;) {
        const FacilityData* record = records[k].get();
        if (!record || !record->IsOpen || record->FacilityIdx <= kWorkFacilitiesAbove) continue;
        const int32_t idx = record->FacilityIdx;
        const Quilmar::FacilityInfoData* row = FacilityRow(idx);
        if (!row || !stage->FindFacility(row->facilityidx())) continue;
        if (stage->IsWorkCasherFacilityCheck(idx)) continue;  // another worker has claimed it
        // All three checks may be asked about any facility, since each returns false for a kind it
        // does not handle.
        if (HandleCookedToDisplayCheck(idx)) candidates.push_back({Job::CookedToDisplay, idx});
        if (HandleFishCookedDisplay(idx)) candidates.push_back({Job::FishCookedDisplay, idx});
        if (HandleFishDisplay(idx)) candidates.push_back({Job::FishDisplay, idx});
    }
    if (candidates.empty()) return false;
    const int n = static_cast<int>(candidates.size());
    const Candidate chosen = candidates[static_cast<size_t>(eng::Random::Global().Range(0, n))];
    // Claimed before the steps are queued; the claim lasts until the next StartWork, or is taken
    // back below if the start fails.
    CarryCasherWorkFacilityIdx = chosen.facilityidx;
    if (RunCandidate(chosen)) return true;
    // Its conditions were checked a moment ago; a start that queues nothing must not leave the worker
    // in Work with nothing to do, where the retry timer never runs.
    CarryCasherWorkFacilityIdx = -1;
    return false;
}

bool CarryCasher::RunCandidate(const Candidate& candidate) {
    switch (candidate.job) {
        case Job::FishDisplay:
            return StartFishDisplay(candidate.facilityidx);
        case Job::FishCookedDisplay:
            return StartFishCookedDisplay(candidate.facilityidx);
        case Job::CookedToDisplay:
            return CookedToDisplayStart(candidate.facilityidx);
    }
    return false;
}

// Goes from the fish's table row to its fish_rack_idx, then to that facility and its bucket. A
// missing row, a facility that is not a fish room, a missing bucket and an empty one all give
// null. It counts the fish really stacked in the bucket, while the fish run reads the number in
// the room's record.
FishRoomComponent* CarryCasher::SupplyingRoomWithFish(int32_t fishidx) const {
    InGameStage* stage = Stage();
    const Quilmar::FishInfo* fishes = Quilmar::Tables::Find<Quilmar::FishInfo>();
    const Quilmar::FishInfoData* fish = fishes ? fishes->GetData(fishidx) : nullptr;
    if (!stage || !fish) return nullptr;
    auto* room = dynamic_cast<FishRoomComponent*>(stage->FindFacility(fish->fish_rack_idx()));
    BucketComponent* bucket = room ? room->GetBucketComponent() : nullptr;
    return bucket && bucket->GetFishCount() >= 1 ? room : nullptr;
}

// A cooking station fails the cast to FishRoomComponent and so gives false. The target is the
// facility named by the row's rack_group, which must be a rack with room left.
bool CarryCasher::HandleFishDisplay(int32_t facilityidx) {
    InGameStage* stage = Stage();
    const Quilmar::FacilityInfoData* row = FacilityRow(facilityidx);
    auto* room = stage ? dynamic_cast<FishRoomComponent*>(stage->FindFacility(facilityidx)) : nullptr;
    if (!room || !row) return false;
    auto* rack = dynamic_cast<RackComponent*>(stage->FindFacility(row->rack_group()));
    const auto& record = room->GetFacilityData();
    return rack && !rack->IsMaxCountCheck() && record && record->CapacityCountProperty.Value() > 0;
}

bool CarryCasher::HandleFishCookedDisplay(int32_t facilityidx) {
    InGameStage* stage = Stage();
    FacilityComponent* station = stage && cookStations ? stage->FindFacility(facilityidx) : nullptr;
    if (!station || !station->IsOpenFacility()) return false;
    const std::optional<CookStationView> view = cookStations->Read(*station);
    // A full dish rack rules the run out, although this run brings only ingredients to the
    // station.
    if (!view || !view->dishRack || view->dishRack->IsMaxCountCheck()) return false;
    const Quilmar::CookingInfo* cooking = Quilmar::Tables::Find<Quilmar::CookingInfo>();
    const Quilmar::CookingInfoData* recipe = cooking ? cooking->GetData(facilityidx) : nullptr;
    if (!recipe) return false;
    // One ingredient is enough. With two materials, the first full at the station and the second
    // wanted and in its room's bucket, the loop skips the first and returns true on the second.
    for (int32_t material : recipe->material_idxs())
        if (!cookStations->IsMaterialMaxCheck(*station, material) && SupplyingRoomWithFish(material))
            return true;
    return false;
}

// The opposite direction to the ingredient run: at least one finished dish must lie at the station
// and its rack must have room.
bool CarryCasher::HandleCookedToDisplayCheck(int32_t facilityidx) {
    InGameStage* stage = Stage();
    FacilityComponent* station = stage && cookStations ? stage->FindFacility(facilityidx) : nullptr;
    if (!station || !station->IsOpenFacility() || !FacilityRow(facilityidx)) return false;
    const std::optional<CookStationView> view = cookStations->Read(*station);
    return view && view->dishCount >= 1 && view->dishRack && !view->dishRack->IsMaxCountCheck();
}

// ---- starting a job ----

bool CarryCasher::StartFishDisplay(int32_t facilityidx) {
    // The queue is not cleared here; StartWork has just emptied it. Whether the rack is full is
    // left to the drop watch, which ends at once at a full rack.
    InGameStage* stage = Stage();
    const Quilmar::FacilityInfoData* row = FacilityRow(facilityidx);
    if (!stage || !row) return false;
    auto* rack = dynamic_cast<RackComponent*>(stage->FindFacility(row->rack_group()));
    auto* room = dynamic_cast<FishRoomComponent*>(stage->FindFacility(facilityidx));
    if (!rack || !room || !room->GetFacilityData() ||
        room->GetFacilityData()->CapacityCountProperty.Value() <= 0)
        return false;
    EnqueueFishDisplayActions(room, rack);
    return true;
}

bool CarryCasher::StartFishCookedDisplay(int32_t facilityidx) {
    InGameStage* stage = Stage();
    FacilityComponent* station = stage && cookStations ? stage->FindFacility(facilityidx) : nullptr;
    const Quilmar::CookingInfo* cooking = Quilmar::Tables::Find<Quilmar::CookingInfo>();
    const Quilmar::CookingInfoData* recipe = cooking ? cooking->GetData(facilityidx) : nullptr;
    if (!station || !recipe) return false;
    // Every fetchable ingredient replaces the one before: the last in the recipe's order is fetched.
    bool queued = false;
    for (int32_t material : recipe->material_idxs()) {
        if (cookStations->IsMaterialMaxCheck(*station, material)) continue;
        FishRoomComponent* room = SupplyingRoomWithFish(material);
        if (!room) continue;
        // Keeps the queue at one run of 3 steps. Without it two fetchable ingredients would leave
        // 6 steps, and the worker would make both runs as one job.
        WorkActionQueue.clear();
        EnqueueFishDisplayActions(room, station);
        queued = true;
    }
    // False when no ingredient could be fetched; the claim is then given up and the worker waits.
    return queued;
}

bool CarryCasher::CookedToDisplayStart(int32_t facilityidx) {
    InGameStage* stage = Stage();
    FacilityComponent* station = stage && cookStations ? stage->FindFacility(facilityidx) : nullptr;
    // Read afresh rather than handed over from the check, so the dish count and the rack used
    // below belong to the same view.
    const std::optional<CookStationView> view = station ? cookStations->Read(*station) : std::nullopt;
    if (!view || view->dishCount < 1 || !view->dishRack || view->dishRack->IsMaxCountCheck()) return false;
    WorkActionQueue.clear();
    EnqueueCookDiplayActions(station, view->dishRack);
    return true;
}
