/*
 * Runs a customer as a chain of steps: Init queues the route, MoveFacility pops one step and walks
 * to it, and the arrival callback decides what the customer waits for there. From then on Update
 * polls each frame, taking items until the goal is met and then calling MoveFacility again, or
 * moving the customer up the checkout queue. A customer at the counter stays until
 * OutCounterConsumer sends it out; End then clears its state, hides it and reports through OnEnd.
 * Callbacks hold an eng::Ref and test it, because the customer may be gone by the time they run.
 */
#include "Game/World/Consumer.h"

#include <algorithm>

#include "Game/Data/StageFishUpgradeData.h"
#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/FacilitySystem.h"
#include "Game/Systems/NaviSystem.h"
#include "Game/UI/InGame/ConsumerOrderUI.h"
#include "Game/World/CookedComponent.h"
#include "Game/World/CounterComponent.h"
#include "Game/World/FishComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/RackComponent.h"
#include "Quilmar/Table/Define/ConsumerInfo.h"
#include "Quilmar/Table/Define/FishInfo.h"
#include "Quilmar/Table/Define/StageInfo.h"
#include "Quilmar/Table/Tables.h"
#include "engine/anim/rig/RigAnimation.h"
#include "engine/assets/Fields.h"
#include "engine/core/Int32.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace {
constexpr float kPickUpFlight = 0.25f;  // seconds an item flies from the rack into the customer's hands

// Both ends are included, so 0, the facility index of an idle customer, is not a rack. Indexes 100
// to 999 are neither rack, counter nor station, and NextMoveAction does nothing for them.
bool IsRack(int32_t facilityidx) {
    return facilityidx >= 1 && facilityidx <= 99;
}
bool IsCookingStation(int32_t facilityidx) {
    return facilityidx > Consumer::kCounterIdx;
}
// Gives 0 without a game root or a current user data mode, and callers then look up stage 0.
int32_t CurrentStageIdx() {
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = root ? root->UserData().CurMode() : nullptr;
    return mode ? mode->GetStageData().StageIdx : 0;
}
}  // namespace

// Chaser::Init has to run first: it ends the walk of the last use and sets Stage, from which the
// counter is fetched below. The fields are reset by hand because a pooled customer comes back with
// its old values.
void Consumer::Init(int32_t idx) {
    Chaser::Init(idx);
    RandSetSkin();
    FacilityTarget = nullptr;
    TargetRack = nullptr;
    TargetCooked = nullptr;
    IsCounter = false;
    IsArrivedCounter = false;
    CurFishComponentList.clear();
    PatternOrderQueue.clear();
    IsCarry = false;
    GetTransform().SetLocalRotation(0.f);
    CounterComponent = nullptr;
    if (InGameStage* stage = Stage.Get()) CounterComponent = stage->GetCounterComponent();
    CurMissionCount = 0;
    if (!TakeRoute()) {
        WaitForRoute();
        return;
    }
    RequestOrderUI();
    // Emptied before subscribing so that a reused customer does not feed its bubble through two
    // subscriptions.
    disposables.Clear();
    eng::Ref<Consumer> self(this);
    disposables.Add(CurCountProperty.Subscribe([self](int32_t count) {
        if (Consumer* c = self.Get())
            if (ConsumerOrderUI* bubble = c->OrderUI()) bubble->SetCountText(count);
    }));
    // Comes last because it needs the queued route, Stage and the counter, and because the count
    // it sets should already find the subscription in place.
    MoveFacility();
}

// Facilities and counts are parallel lists. Facilities 3, 7, 1000 with counts 2, 1 become the
// steps (3, 2), (7, 1) and (1000, 0). False means that nothing was queued.
bool Consumer::TakeRoute() {
    GameRoot* root = GameRoot::GetInstance();
    const Quilmar::ConsumerMoveInfoData* route =
        root ? root->FacilitySystem().CreatePattern(CurrentStageIdx()) : nullptr;
    if (!route || route->facilityidx().empty()) return false;
    CurMoveInfoData = *route;
    const std::vector<int32_t>& facilities = CurMoveInfoData.facilityidx();
    const std::vector<int32_t>& counts = CurMoveInfoData.count();
    if (counts.size() != facilities.size())
        eng::Log::Errorf(
            "Consumer: a route of stage {} has {} facilities but {} counts; a missing count is 0",
            CurMoveInfoData.stageidx(), facilities.size(), counts.size());
    for (size_t k = 0; k < facilities.size(); ++k)
        PatternOrderQueue.push_back({facilities[k], k < counts.size() ? counts[k] : 0});
    // The queue has a front here, since an empty route returned above. MoveFacility sets the goal
    // again; this earlier value serves a bubble that arrives before it.
    CurGoalValue = std::max(PatternOrderQueue.front().Count, 0);
    return true;
}

void Consumer::WaitForRoute() {
    // Nothing open to buy from yet: out of sight, and back to the pool after a while; the stage's
    // replacement at the same start point asks again. Ending at once would ask again inside this call.
    GetSceneObject().SetActive(false);
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    // The wait is handed to the game root, not to a routine of this hidden object. End runs only
    // if the customer is still hidden, so a late timer does not end one that has been shown again
    // meanwhile.
    root->WaitTimeAndCallback(RouteRetryTime, [self = eng::Ref<Consumer>(this)] {
        if (Consumer* c = self.Get(); c && !c->GetSceneObject().ActiveSelf()) c->End();
    });
}

void Consumer::RequestOrderUI() {
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    orderUI.Request(root->UISystem(), [self = eng::Ref<Consumer>(this)](ConsumerOrderUI* bubble) {
        Consumer* c = self.Get();
        if (!c) return;
        bubble->GetSceneObject().SetActive(true);
        // Without an OrderTr the bubble follows the customer's own object.
        eng::SceneObject* anchor = c->OrderTr.Get() ? c->OrderTr.Get() : &c->GetSceneObject();
        bubble->Init(&anchor->GetTransform());
        c->ShowOrder(bubble);
    });
}

void Consumer::ShowOrder(ConsumerOrderUI* bubble) {
    // The bubble may arrive frames after the set-up: it shows the step the customer is at by then.
    bubble->Set(this, CurFacilityIdxProperty.Value(), 0, CurGoalValue);
    // Set is given 0 as the count, so the real one has to follow it: a customer that already took
    // 2 of 3 items shows 2.
    bubble->SetCountText(CurCountProperty.Value());
}

// With no steps left this changes nothing, which Update relies on: it may call this every frame
// while the last rack is still the target.
void Consumer::MoveFacility() {
    if (PatternOrderQueue.empty()) return;
    const PatternOrderData step = PatternOrderQueue.front();
    PatternOrderQueue.pop_front();
    CurFacilityIdxProperty.SetValue(step.FacilityIdx);
    CurGoalValue = std::max(step.Count, 0);
    CurCountProperty.SetValue(0);
    if (ConsumerOrderUI* bubble = OrderUI()) {
        const std::vector<int32_t>& facilities = CurMoveInfoData.facilityidx();
        // While CurMissionCount is 0, Set gets the route's first facility at every step; an index
        // past the list falls back to the step's own facility. GoToFacility passes the step's
        // facility to SetFacilityImg.
        const size_t named = static_cast<size_t>(std::max(CurMissionCount, 0));
        bubble->Set(this, named < facilities.size() ? facilities[named] : step.FacilityIdx, 0, CurGoalValue);
    }
    // The facility is read on arrival instead of being captured. SetDestination keeps the old
    // arrival action when a running walk is redirected, and that action must then serve the step
    // that is current by that time.
    GoToFacility(step.FacilityIdx, [self = eng::Ref<Consumer>(this)] {
        if (Consumer* c = self.Get()) c->NextMoveAction(c->CurFacilityIdxProperty.Value());
    });
}

void Consumer::GoToFacility(int32_t facilityidx, std::function<void()> nextaction) {
    eng::SceneObject* target = nullptr;
    if (facilityidx == kCounterIdx) {
        // The leading :: is needed because the member CounterComponent hides the class of the same
        // name.
        if (::CounterComponent* counter = CounterComponent.Get()) {
            // The spot is asked for before AddConsumer changes the queue. IsCounter lets Update
            // move the customer up even while it is still walking to this first spot.
            target = counter->GetEmptyConsumerTr();
            IsCounter = true;
            counter->AddConsumer(this);
        }
    } else if (InGameStage* stage = Stage.Get()) {
        target = stage->GetFacilityConsumeTr(facilityidx);
    }
    FacilityTarget = target;
    if (!target) {
        eng::Log::Errorf("Consumer: facility {} has no customer spot on this stage; '{}' waits where it is",
                         facilityidx, Name());
        return;
    }
    // Played before SetDestination, which can arrive at once and switch to idle; the other way
    // round a standing customer would keep the walking animation.
    PlayAnimation("move", true);
    SetDestination(target, std::move(nextaction));
    if (ConsumerOrderUI* bubble = OrderUI()) bubble->SetFacilityImg(facilityidx);
}

void Consumer::NextMoveAction(int32_t facilityidx) {
    if (IsRack(facilityidx) || IsCookingStation(facilityidx)) {
        ChangeState(CurState::WaitProduct, facilityidx);
    } else if (facilityidx == kCounterIdx) {
        IsArrivedCounter = true;
        if (GameRoot* root = GameRoot::GetInstance()) {
            root->NaviSystem().CurNaviOnType = NaviSystem::NaviType::CalcCounter;
            root->NaviSystem().NextNavi(NaviSystem::NaviType::CalcCounter);
        }
    }
}

// Both targets are cleared first, so with no stage or no such facility the customer has no rack
// and Update takes nothing.
void Consumer::ChangeState(CurState state, int32_t facilityidx) {
    State = state;
    TargetRack = nullptr;
    TargetCooked = nullptr;
    InGameStage* stage = Stage.Get();
    FacilityComponent* facility = stage ? stage->FindFacility(facilityidx) : nullptr;
    if (!facility) return;
    // No station hands goods to a customer: one routed through a station waits there.
    if (IsCookingStation(facilityidx))
        TargetCooked = facility->GetSceneObject().GetComponent<CookedComponent>();
    else
        TargetRack = facility->GetSceneObject().GetComponent<RackComponent>();
}

void Consumer::Update() {
    if (RackComponent* rack = TargetRack.Get(); rack && State == CurState::WaitProduct) {
        // A goal of 0 is met at once, so such a step passes without taking anything.
        if (CurCountProperty.Value() >= CurGoalValue) {
            MoveFacility();
        } else if (CurFacilityIdxProperty.Value() == rack->FacilityIdx()) {
            // TargetRack still names the rack just left until the next arrival. The facility check
            // above keeps the customer from taking the next step's items out of that old rack
            // while it walks away.
            const auto& stock = rack->GetFishComponentList();
            if (!stock.empty()) {
                // Read before RemoveFish takes it off the rack. A reference that has gone null is
                // still removed but does not count toward the goal.
                FishComponent* fish = stock.back().Get();
                rack->RemoveFish();
                if (fish) AddFish(fish);
            }
        }
    }
    if (::CounterComponent* counter = CounterComponent.Get();
        counter && IsCounter && CurCounterOrder > 0 && !counter->FindOrderConsumer(CurCounterOrder - 1)) {
        // Moves up one place a frame: at order 2 with nobody found at 1, the customer becomes 1
        // and walks to that spot. The empty action does no harm to a first walk to the counter,
        // which keeps its own arrival action.
        --CurCounterOrder;
        MovementCounterConsumer(CurCounterOrder, {});
    }
}

void Consumer::AddFish(FishComponent* fish) {
    if (!fish) return;
    CurCountProperty.SetValue(eng::Int32::SatAdd(CurCountProperty.Value(), 1));
    CurFishComponentList.emplace_back(fish);
    // Set before any further animation request, so that later "idle" and "move" requests map to
    // the carrying names.
    IsCarry = true;
    PlayAnimation("carryidle", true);
    eng::SceneObject* root = ProductRoot.Get() ? ProductRoot.Get() : &GetSceneObject();
    // The new item is already in the list, hence the minus one: with a step of 0.15 the first lies
    // at 0, the second at 0.15, the third at 0.3. Items from earlier racks count here, although
    // CurCountProperty restarts at each step.
    const float height = FishPos_Y * static_cast<float>(CurFishComponentList.size() - 1);
    fish->FishInBucketAction(root, {}, kPickUpFlight, height);
}

void Consumer::MovementCounterConsumer(int32_t order, std::function<void()> moveendaction) {
    ::CounterComponent* counter = CounterComponent.Get();
    if (eng::SceneObject* spot = counter ? counter->QueueSpot(order) : nullptr)
        SetDestination(spot, std::move(moveendaction));
}

eng::BigInteger Consumer::CheckRevenue() const {
    const Quilmar::StageInfo* stages = Quilmar::Tables::Find<Quilmar::StageInfo>();
    const Quilmar::StageInfoData* stage = stages ? stages->GetData(CurrentStageIdx()) : nullptr;
    GameRoot* root = GameRoot::GetInstance();
    if (!stage || !root) return 0;
    FacilitySystem& facilities = root->FacilitySystem();
    const Quilmar::FishInfo* foods = Quilmar::Tables::Find<Quilmar::FishInfo>();
    eng::BigInteger sum = 0;
    for (const eng::Ref<FishComponent>& item : CurFishComponentList) {
        const FishComponent* fish = item.Get();
        // Items that are gone or whose food has no table row add nothing to the sum.
        if (!fish || !foods || !foods->GetData(fish->GetFishIdx())) continue;
        const int32_t level = facilities.GetFacilityUpgradeData(fish->GetFishIdx())->Level;
        sum += facilities.GetFishCurSellProductValue(fish->GetFishIdx(), level);
    }
    // A negative percentage in the table would charge the player for a sale.
    const int32_t percent = std::max(stage->revenue_buff_profit(), 0);
    // Multiplied before dividing to keep the fraction until the end: 25 at 150 percent gives 3750
    // / 100 = 37, while 25 / 100 first would give 0.
    return sum * percent / 100;
}

void Consumer::OutCounterConsumer() {
    if (ConsumerOrderUI* bubble = OrderUI()) bubble->SetImage(ConsumerOrderUI::ConsumerState::Pay);
    // Leaving supersedes a walk still under way (moving up the queue): that walk's arrival action is
    // empty, and keeping it would leave the customer standing at the first exit point for good.
    Kill(false);
    InGameStage* stage = Stage.Get();
    eng::SceneObject* middle = stage ? stage->GetMiddleEndTr() : nullptr;
    eng::Ref<eng::SceneObject> end(stage ? stage->GetEndTr() : nullptr);
    if (!end) eng::Log::Errorf("Consumer: the stage has no exit point; '{}' leaves where it is", Name());
    eng::Ref<Consumer> self(this);
    // Runs once the middle point is reached. MoveProcess has forgotten its walk by then, so this
    // SetDestination starts a new one that carries End as its own action.
    auto walkOut = [self, end] {
        Consumer* c = self.Get();
        if (!c) return;
        if (end)
            c->SetDestination(end.Get(), [self] {
                if (Consumer* c = self.Get()) c->End();
            });
        else
            c->End();
    };
    if (middle)
        SetDestination(middle, std::move(walkOut));
    else
        walkOut();
}

// OnEnd goes last and is moved out and emptied before the call: its handler may put this same
// customer back to use and arm a new OnEnd, which later clearing would wipe.
void Consumer::End() {
    DataClear();
    GetSceneObject().SetActive(false);
    std::function<void(bool)> onEnd = std::move(OnEnd);
    OnEnd = nullptr;
    if (onEnd) onEnd(true);
}

void Consumer::DataClear() {
    if (ConsumerOrderUI* bubble = OrderUI()) bubble->GetSceneObject().SetActive(false);
    for (const eng::Ref<FishComponent>& item : CurFishComponentList)
        if (FishComponent* fish = item.Get()) fish->ClearObj();
    CurFishComponentList.clear();
    PatternOrderQueue.clear();
    CurFacilityIdxProperty.SetValue(0);
    CurCountProperty.SetValue(0);
    IsCarry = false;
    // Init does not touch this field, so the reset here is what gives a reused customer a fresh
    // queue position.
    CurCounterOrder = 0;
    FacilityTarget = nullptr;
    TargetRack = nullptr;
    IsCounter = false;
    IsArrivedCounter = false;
}

// Draws from the rows of all kinds, so the skin need not match the kind whose speed Chaser::Init
// took.
void Consumer::RandSetSkin() {
    const Quilmar::ConsumerInfo* kinds = Quilmar::Tables::Find<Quilmar::ConsumerInfo>();
    if (!kinds || kinds->DataList().empty()) return;
    const auto& rows = kinds->DataList();
    const int n = static_cast<int>(std::min<size_t>(rows.size(), static_cast<size_t>(eng::Int32::kMax)));
    const auto& row = rows[static_cast<size_t>(eng::Random::Global().Range(0, n))];
    if (eng::anim::RigAnimation* rig = GetSceneObject().GetComponent<eng::anim::RigAnimation>())
        rig->SetSkin(row.skin());
}

void Consumer::OnDisable() {
    Chaser::OnDisable();
    // The bubble is this customer's own and stays with it, hidden, for the pool's next use: loading a
    // new one for every customer built a whole element each time one came out.
    if (ConsumerOrderUI* bubble = OrderUI()) bubble->GetSceneObject().SetActive(false);
    // Only Init subscribes again, so a customer enabled without it no longer passes count changes
    // to its bubble.
    disposables.Clear();
}

void Consumer::OnDestroy() {
    disposables.Clear();
}

// The strings are the keys of the template fields and must keep their spelling if a member is
// renamed.
void Consumer::Serialize(eng::Fields& fields) {
    Chaser::Serialize(fields);
    fields.Field("OrderTr", OrderTr);
    fields.Field("ProductRoot", ProductRoot);
    fields.Field("FishPos_Y", FishPos_Y);
    fields.Field("RouteRetryTime", RouteRetryTime);
}
