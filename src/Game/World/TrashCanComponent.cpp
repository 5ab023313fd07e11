/*
 * Keeps one list of the otters inside the trigger area and one of the items flying into the can,
 * each with its start time. The trigger callbacks maintain the first list. Update first clears
 * vanished or overdue flights, then visits the otters and dumps a load when the shared timer
 * allows it. A dumped item leaves the otter's hands, is entered in ProcessingFish and flies; its
 * landing calls DestroyFish, which destroys it and drops its entry. The forced clean-up skips the
 * flight and destroys items directly.
 */
#include "Game/World/TrashCanComponent.h"

#include <algorithm>
#include <exception>
#include <string>

#include "Game/Shell/GameRoot.h"
#include "Game/World/FishComponent.h"
#include "Game/World/OtterBase.h"
#include "Game/World/OtterLayers.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

// Well under the default DestroyTimeout of 1.5 s, so a normal landing comes before the forced
// removal.
constexpr float kDumpFlight = 0.2f;  // seconds from the otter's hands into the can

// An item already being destroyed counts as gone, so it is not dumped or destroyed a second time.
bool Exists(const FishComponent* fish) {
    return fish && !fish->IsDestroying();
}

}  // namespace

void TrashCanComponent::Init() {
    TrashCanTime = 0.01f;
    ProcessingFish.clear();
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    eng::Ref<TrashCanComponent> self(this);
    // The callback holds a Ref and checks it, so a bubble that arrives after the can is gone is
    // left alone.
    TrashCanBubble.Request(root->UISystem(), [self](UI_TrashCanBubble* bubble) {
        if (TrashCanComponent* can = self.Get()) bubble->Init(&can->GetTransform());
    });
}

void TrashCanComponent::OnTriggerEnter2D(eng::SceneObject& other) {
    if (!OtterLayers::IsOtter(other)) return;
    OtterBase* otter = other.GetComponent<OtterBase>();
    if (!otter) return;
    // Dead references go first, then the otter is added only if it is not listed yet, so a
    // repeated enter does not get it visited twice per frame.
    std::erase_if(OtterList, [](const eng::Ref<OtterBase>& o) { return !o; });
    if (std::none_of(OtterList.begin(), OtterList.end(),
                     [otter](const eng::Ref<OtterBase>& o) { return o == otter; }))
        OtterList.emplace_back(otter);
}

void TrashCanComponent::OnTriggerExit2D(eng::SceneObject& other) {
    if (!OtterLayers::IsOtter(other)) return;
    OtterBase* otter = other.GetComponent<OtterBase>();
    std::erase_if(OtterList, [otter](const eng::Ref<OtterBase>& o) { return !o || o == otter; });
}

void TrashCanComponent::Update() {
    CleanUpProcessing();
    const float dt = eng::Time::DeltaTime();
    for (size_t k = OtterList.size(); k-- > 0;) {
        if (k >= OtterList.size()) continue;  // the list shrank during this visit
        OtterBase* otter = OtterList[k].Get();
        if (!otter) continue;
        // The timer is shared and advances once per otter visited, not once per frame. With 0.004
        // s frames and one otter it reads 0.004, 0.008, 0.012 and fires on the third frame; with
        // 0.016 s frames every visit fires.
        TrashTime += dt;
        if (TrashTime < TrashCanTime) continue;
        TrashTime = 0.f;
        // An otter with empty hands keeps its pose: only a load is dumped.
        if (!otter->GetFishComponentList().empty()) EmptyOtter(otter);
    }
}

void TrashCanComponent::CleanUpProcessing() {
    const double now = eng::Time::TimeSinceStart();
    // The index moves on only when an entry stays; after a removal the next entry has slid into
    // place i.
    for (size_t i = 0; i < ProcessingFish.size();) {
        FishComponent* fish = ProcessingFish[i].first.Get();
        if (!Exists(fish)) {
            ProcessingFish.erase(ProcessingFish.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (now - ProcessingFish[i].second > static_cast<double>(DestroyTimeout)) {
            eng::Log::Warningf("물고기 삭제 타임아웃으로 강제 삭제: {}", fish->Name());
            DestroyFish(fish);  // removes entry i
            continue;
        }
        ++i;
    }
}

void TrashCanComponent::EmptyOtter(OtterBase* otter) {
    const std::vector<eng::Ref<FishComponent>>& load = otter->GetFishComponentList();
    // RemoveFish changes the otter's own list, so the loop walks a copy, last item first.
    loadCopy.assign(load.begin(), load.end());
    const double now = eng::Time::TimeSinceStart();
    eng::SceneObject* target = FishTr ? FishTr.Get() : &GetSceneObject();
    eng::Ref<TrashCanComponent> self(this);
    for (auto it = loadCopy.rbegin(); it != loadCopy.rend(); ++it) {
        FishComponent* item = it->Get();
        if (!Exists(item)) continue;
        otter->RemoveFish(item);
        if (IsProcessing(item)) continue;
        // Recorded before the flight starts, so the landing callback finds an entry to forget even
        // if it runs at once.
        ProcessingFish.emplace_back(item, now);
        item->FishInBucketAction(
            target,
            [self](FishComponent* landed) {
                TrashCanComponent* can = self.Get();
                if (!can) return;
                landed->GetTransform().SetParent(&can->GetTransform(), true);
                can->DestroyFish(landed);
            },
            kDumpFlight, 0.f);
    }
    // ForceDestroyOtterFish below refills this same scratch list, so the walk over it must be
    // finished by now.
    loadCopy.clear();
    if (otter->GetFishComponentList().empty())
        otter->CarryStart(false);
    else
        ForceDestroyOtterFish(otter);  // what is left no longer exists
}

void TrashCanComponent::ForceDestroyOtterFish(OtterBase* otter) {
    if (!otter) return;
    const std::vector<eng::Ref<FishComponent>>& load = otter->GetFishComponentList();
    loadCopy.assign(load.begin(), load.end());
    for (const eng::Ref<FishComponent>& ref : loadCopy) {
        FishComponent* item = ref.Get();
        if (!Exists(item)) continue;
        otter->RemoveFish(item);
        DestroyFish(item);
    }
    loadCopy.clear();
    // Entries whose item no longer exists go too.
    while (!otter->GetFishComponentList().empty())
        otter->RemoveFish(otter->GetFishComponentList().front().Get());
    otter->CarryStart(false);
}

void TrashCanComponent::ForceDestroyAllFish() {
    // A copy, so that a change to OtterList during the clean-up does not disturb the loop.
    const std::vector<eng::Ref<OtterBase>> otters = OtterList;
    for (const eng::Ref<OtterBase>& otter : otters) ForceDestroyOtterFish(otter.Get());
    std::vector<std::pair<eng::Ref<FishComponent>, double>> onTheirWay;
    // Swapped out because DestroyFish erases from ProcessingFish, which would invalidate a loop
    // running over it.
    onTheirWay.swap(ProcessingFish);
    for (const auto& [fish, started] : onTheirWay)
        if (Exists(fish.Get())) DestroyFish(fish.Get());
    ProcessingFish.clear();
}

void TrashCanComponent::DestroyFish(FishComponent* fish) {
    try {
        if (Exists(fish)) {
            eng::Log::Infof("물고기 삭제됨: {}",
                            fish->Name());  // formatted on the stack, no copy of the name
            eng::SceneObject::Destroy(&fish->GetSceneObject());
        }
        // Outside the check above, so an item that is already being destroyed still loses its
        // entry.
        Forget(fish);
    } catch (const std::exception& failure) {
        eng::Log::Error(std::string("물고기 삭제 중 오류: ") + failure.what());
    }
}

bool TrashCanComponent::IsProcessing(const FishComponent* fish) const {
    return std::any_of(ProcessingFish.begin(), ProcessingFish.end(),
                       [fish](const auto& entry) { return entry.first == fish; });
}

void TrashCanComponent::Forget(const FishComponent* fish) {
    std::erase_if(ProcessingFish, [fish](const auto& entry) { return entry.first == fish; });
}

void TrashCanComponent::OnDisable() {
    // A hidden area has lost its contacts; whoever still stands there enters again when it is shown.
    OtterList.clear();
}

void TrashCanComponent::Serialize(eng::Fields& fields) {
    eng::Component::Serialize(fields);
    fields.Field("FishTr", FishTr);
    fields.Field("ConsumerTr", ConsumerTr);
}
