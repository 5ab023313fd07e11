/*
 * Boots a fully bought stage and offers helpers that keep it busy and count what goes on there.
 * Boot must succeed before anything that uses the game, since the game object is created in it.
 * Time moves only when frames are run, which WarmUp, RunUntilItemsHandedOut and
 * TouchBrokenAndNapping do themselves. The two stocking functions only ask the item pool for
 * items; each item joins its rack or slot in a callback, so run frames until the pool has caught
 * up before relying on the stock.
 */
#include "autoplay/FullStage.h"

#include <cstdlib>
#include <filesystem>

#include "Game/World/CarryCasher.h"
#include "Game/World/ColActionComponent.h"
#include "Game/World/Consumer.h"
#include "Game/World/CookedComponent.h"
#include "Game/World/CookedMaterialComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/OtterBase.h"
#include "Game/World/RackComponent.h"
#include "autoplay/EverythingBoughtSave.h"
#include "engine/core/SceneObject.h"

namespace autoplay {

namespace {

// Transport workers are hired with the rest.
constexpr bool kHireTransportWorkers = true;
constexpr int kTouchFrames = 3;  // a step of the player's otter into an area and out again, each way

std::string AssetsDir() {
    // A variable that is set but empty counts as unset, and the source tree's assets are used.
    if (const char* dir = std::getenv("OTTER_ASSETS"); dir && *dir) return dir;
    return std::string(OTTER_SOURCE_DIR) + "/assets";
}

}  // namespace

// An empty data folder, removed with it.
class FullStage::DataFolder {
  public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "otter-full-stage-XXXXXX").string();
        // On failure path stays empty; Boot reports that, and the destructor then removes nothing.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~DataFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

FullStage::FullStage(bool drawable) : folder(std::make_unique<DataFolder>()), drawable(drawable) {}

// Defined here because DataFolder is complete only in this file. Members are destroyed in reverse
// order, so the game goes first and its folder is removed after it.
FullStage::~FullStage() = default;

bool FullStage::Boot(std::string* error) {
    if (folder->path.empty()) {
        if (error) *error = "no temporary data folder";
        return false;
    }
    HeadlessGame::Settings settings{
        .assetsDir = AssetsDir(), .dataDir = folder->path, .stage = kStage, .seed = kSeed, .drawable = false};
    // This boot neither draws nor plays a save. It has to finish writing before the settings are
    // switched to playSavedGame for the second boot below.
    if (WriteEverythingBoughtSave(settings, kHireTransportWorkers, error) != HeadlessGame::Booted::Playable)
        return false;
    settings.drawable = drawable;
    settings.playSavedGame = true;
    game = std::make_unique<HeadlessGame>(settings);
    return game->Boot(error) == HeadlessGame::Booted::Playable;
}

InGameStage& FullStage::Stage() const {
    return *game->Stage();
}

bool FullStage::WarmUp(double seconds, int restockEveryFrames, const std::function<void()>& restock) {
    // The end is in game time, so frames that restock runs itself also use up the warm-up.
    const double end = game->Seconds() + seconds;
    int64_t frames = 0;
    bool stocked = false;
    while (game->Seconds() < end) {
        game->RunFrame();
        // Until the first restock this waits for a customer to be active; from then on it counts
        // frames. With restockEveryFrames at 600, restock runs at the first customer and then
        // after 600, 1200 and so on of this loop's frames. Frames run inside restock are not in
        // that count, and the interval must not be 0.
        if (stocked ? ++frames % restockEveryFrames == 0 : ActiveCustomers(Stage()) > 0) {
            restock();
            stocked = true;
        }
    }
    return ActiveCustomers(Stage()) > 0;
}

void FullStage::RunUntilItemsHandedOut() {
    // The limit of 600 frames keeps a request that is never met from looping forever. The caller
    // is not told which of the two ended the wait.
    for (int i = 0; i < 600 && Stage().FishPool.WaitingCount() > 0; ++i) game->RunFrame();
}

void FullStage::StockRacks(InGameStage& stage) {
    for (const eng::Ref<RackComponent>& r : stage.RackComponentList) {
        RackComponent* rack = r.Get();
        if (!rack || !rack->IsOpenFacility()) continue;
        // Counts only fish already on the rack, not those still asked for: with a capacity of 12
        // and 9 fish it asks for 3, and a second call before they arrive asks for 3 more. A full
        // rack gives 0 and the loop does nothing.
        const int32_t missing =
            rack->CapacityMaxCount - static_cast<int32_t>(rack->FishComponentList.Count());
        for (int32_t i = 0; i < missing; ++i)
            stage.CreateFish(&rack->GetSceneObject(), static_cast<int32_t>(rack->FishTypeIdx),
                             FishComponent::State::Rack,
                             [held = eng::Ref<RackComponent>(rack)](FishComponent* fish) {
                                 // The rack is looked up again when the fish arrives, as it may be
                                 // gone by then.
                                 RackComponent* target = held.Get();
                                 if (!target) return;
                                 target->FishComponentList.Add(eng::Ref<FishComponent>(fish));
                                 // The saved count is raised along with the list, so that the two
                                 // stay in step.
                                 auto& count = target->GetFacilityData()->CapacityCountProperty;
                                 count.SetValue(count.Value() + 1);
                             });
    }
}

void FullStage::StockStations(InGameStage& stage) {
    for (const eng::Ref<CookedComponent>& s : stage.CookComponentList) {
        CookedComponent* station = s.Get();
        if (!station || !station->IsOpenFacility()) continue;
        for (const eng::Ref<CookedMaterialComponent>& m : station->CookedMaterialList) {
            CookedMaterialComponent* slot = m.Get();
            if (!slot || slot->MaxCount <= 0) continue;
            // Tops up from what the slot holds now, so a slot with 2 of 5 asks for 3. As with the
            // racks, requests still under way are not counted.
            for (int32_t i = slot->MaterialCount(); i < slot->MaxCount; ++i)
                stage.CreateFish(&slot->GetSceneObject(), slot->GetFishIdx(), FishComponent::State::Cook,
                                 [held = eng::Ref<CookedMaterialComponent>(slot)](FishComponent* fish) {
                                     CookedMaterialComponent* target = held.Get();
                                     // A fish that finds its slot gone or is refused by it is
                                     // cleared, so it does not stay behind without a holder.
                                     if (!target || !target->AddMaterial(fish, 0.f)) fish->ClearObj();
                                 });
        }
    }
}

void FullStage::TouchBrokenAndNapping() {
    OtterBase* player = game->Player();
    InGameStage* stage = game->Stage();
    if (!player || !stage) return;
    // Taken once, before the first move, so every touch ends at the same place however many there
    // are.
    const eng::Vec3 home = player->GetTransform().Position();
    // Each touch runs 6 frames, 3 at the spot and 3 back home, so that the game sees the player
    // both enter and leave.
    auto touch = [&](eng::Vec3 at) {
        player->GetTransform().SetPosition(at);
        for (int i = 0; i < kTouchFrames; ++i) game->RunFrame();
        player->GetTransform().SetPosition(home);
        for (int i = 0; i < kTouchFrames; ++i) game->RunFrame();
    };
    for (const eng::Ref<CookedComponent>& s : stage->CookComponentList)
        if (CookedComponent* station = s.Get(); station && station->CurState == CookedComponent::State::Break)
            if (ColActionComponent* area = station->ColAction.Get()) touch(area->GetTransform().Position());
    // A worker's state is read when its turn comes, after the frames of earlier touches, so one
    // that has woken meanwhile is passed over. The cast leaves out workers of other types.
    for (const eng::Ref<OtterBase>& w : stage->activeCashers) {
        auto* worker = dynamic_cast<CarryCasher*>(w.Get());
        if (worker && worker->GetSceneObject().ActiveSelf() &&
            worker->CurState == OtterBase::OtterState::Sleep && !worker->IsSleepStart)
            touch(worker->GetTransform().Position() + eng::Vec3{0.3f, 0.f, 0.f});
    }
}

int FullStage::ActiveCustomers(const InGameStage& stage) {
    int n = 0;
    // Entries that are empty or whose object is switched off do not count, so the result can be
    // smaller than the list.
    for (const eng::Ref<Consumer>& c : stage.activeConsumerObjs)
        if (c && c->GetSceneObject().ActiveSelf()) ++n;
    return n;
}

int FullStage::HiredWorkers(const InGameStage& stage) {
    int n = 0;
    for (const eng::Ref<OtterBase>& w : stage.activeCashers)
        if (w && w->GetSceneObject().ActiveSelf()) ++n;
    return n;
}

int FullStage::QueuedCustomers(const InGameStage& stage) {
    int n = 0;
    for (const eng::Ref<Consumer>& c : stage.activeConsumerObjs)
        if (c && c->GetSceneObject().ActiveSelf() && c->IsArrivedCounter) ++n;
    return n;
}

int FullStage::CarryingWorkers(const InGameStage& stage) {
    int n = 0;
    // The cast gives null for an empty entry as well as for another type of worker, so it also
    // guards the calls after it.
    for (const eng::Ref<OtterBase>& w : stage.activeCashers)
        if (dynamic_cast<const CarryCasher*>(w.Get()) && w->GetSceneObject().ActiveSelf() &&
            !w->GetFishComponentList().empty())
            ++n;
    return n;
}

}  // namespace autoplay
