/*
 * Gives otters, the player's and the workers', their speed and capacity, their carried load, their
 * state with its animation, and their walking. Init can run again on a reused otter, so it clears
 * the last use before it subscribes to upgrades, whose callbacks rerun the setters Init used. A
 * walk goes from SetDestination through SetWayPoints, which fills the waypoint list, to the Walk
 * routine, which empties it frame by frame and ends with ReachProcess and the arrival action.
 * MoveVector instead moves the otter directly by a given vector. PlayAnimation links these parts
 * through CurState and ignores a state that is already current.
 */
#include "Game/World/OtterBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "Game/Data/IUserDataMode.h"
#include "Game/Data/UpgradeData.h"
#include "Game/Effect/EffectSystem.h"
#include "Game/Effect/TextEffectMax.h"
#include "Game/Shell/GameRoot.h"
#include "Game/World/FishComponent.h"
#include "Game/World/WalkPath.h"
#include "Quilmar/Scripts/SoundPlayer.h"
#include "Quilmar/Table/Define/Define.h"
#include "Quilmar/Table/Define/VehicleInfo.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/UI/Base/WorldUI/CooltimeProgress.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/anim/rig/RigAnimation.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
// The item at index i of the load sits at i x 0.15, so the lowest is at 0 and the third at 0.30.
constexpr float kStackStep = 0.15f;     // height of one carried item
constexpr float kPickUpFlight = 0.25f;  // seconds
constexpr float kArrivalEase = 0.2f;    // seconds of the eased last stretch of a walk

void PlaySound(std::string_view key) {
    if (SoundPlayer* sound = SoundPlayer::Instance()) sound->PlaySound(key);
}
eng::Vec2 Planar(eng::Vec3 p) {
    return {p.x, p.y};
}
}  // namespace

void OtterBase::Awake() {
    // A scene started on its own is built before any table is loaded; it is loaded again by the game
    // root's start-up, whose otter reads the value.
    const Quilmar::Tables* tables = Quilmar::Tables::Instance();
    if (!tables) return;
    const Quilmar::Define* define = tables->GetTable<Quilmar::Define>();
    const Quilmar::DefineData* row = define ? define->GetData("default_player_speed") : nullptr;
    if (!row) {
        eng::Log::Errorf("OtterBase: Define has no row 'default_player_speed'; '{}' cannot walk", Name());
        return;
    }
    // default_player_speed stays the plain base, while PlayerSpeed holds the result with bonuses.
    // SetPlayerSpeed starts from the base each time, so bonuses do not pile up, and Awake has to
    // come before Init.
    default_player_speed = row->value();
    PlayerSpeed = static_cast<float>(default_player_speed);
}

// The value also decides visibility: above zero shows the ring, zero or less hides it. It is set
// before the ring is shown, so the ring does not appear with an old value, and SetActive is called
// only on a change.
void OtterBase::CoolTimeActive(float cooltimevalue) {
    CooltimeProgress* bar = Progress.Get();
    if (!bar) return;
    bar->SetValue(cooltimevalue);
    eng::SceneObject& obj = bar->GetSceneObject();
    if (cooltimevalue > 0.f && !obj.ActiveSelf())
        obj.SetActive(true);
    else if (cooltimevalue <= 0.f && obj.ActiveSelf())
        obj.SetActive(false);
}

void OtterBase::OnDestroy() {
    // The ring is this otter's own; the next Init makes a new one.
    if (CooltimeProgress* bar = Progress.Get()) eng::SceneObject::Destroy(&bar->GetSceneObject());
    Progress = nullptr;
    // The pooled label goes back for the next otters (it cannot notice the loss itself while hidden). The
    // game root's effect system is looked up again: the root may already be gone at shut-down.
    TextEffectMax* label = MaxLabel.Get();
    MaxLabel = nullptr;
    if (!label) return;
    // An environment handed in through SetEnvironment is used as it stands, even if it has no
    // effect system; the label is then only hidden.
    EffectSystem* effects = envSet ? env.effects : nullptr;
    if (!envSet)
        if (GameRoot* root = GameRoot::Instance()) effects = &root->EffectSystem();
    if (effects)
        effects->ReturnMultiEffect(label);
    else
        label->GetSceneObject().SetActive(false);
}

// Has its full effect only before Init, which copies the walking speed out of the environment and
// computes the capacity and the player's speed from it. Once it is set, Init no longer replaces it
// with the game root's.
void OtterBase::SetEnvironment(OtterEnvironment environment) {
    env = std::move(environment);
    envSet = true;
}

// A pooled worker passes through here at each hire, so no trace of its last use may remain: load,
// ring and subscriptions are all reset. The environment is settled first because the steps below
// read from it.
void OtterBase::Init() {
    if (!envSet) env = OtterEnvironment::FromGameRoot();
    if (eng::SceneObject* marker = SpeedUpObj.Get()) marker->SetActive(false);
    CasherMoveSpeed = env.casher_move_speed;
    // ProgressTr is optional; without it the ring and the label are anchored to the otter itself.
    eng::SceneObject* anchor = ProgressTr.Get() ? ProgressTr.Get() : &GetSceneObject();
    if (CooltimeProgress* bar = Progress.Get()) {
        bar->GetSceneObject().SetActive(false);
    } else if (env.ui) {
        eng::Ref<OtterBase> self(this);
        eng::Ref<eng::SceneObject> anchorRef(anchor);
        env.ui->LoadFloatingUI<CooltimeProgress>([self, anchorRef](CooltimeProgress* bar) {
            OtterBase* otter = self.Get();
            // The ring can arrive after the otter or its anchor has gone. No one would own it
            // then, so it is destroyed instead of stored.
            if (!otter || !anchorRef.Get()) {
                eng::SceneObject::Destroy(&bar->GetSceneObject());
                return;
            }
            otter->Progress = bar;
            bar->GetSceneObject().SetActive(false);
            bar->Init(&anchorRef.Get()->GetTransform());
            bar->SetValue(0.f);
        });
    }
    // Carried items are told to clear before the list forgets them, because afterwards this otter
    // has no way to reach them.
    for (const eng::Ref<FishComponent>& fish : load)
        if (FishComponent* f = fish.Get()) f->ClearObj();
    load.clear();
    CoolTimeActive(0.f);
    // Old subscriptions must go before new ones are added, or an otter initialised twice would
    // react twice to one purchase.
    disposables.Clear();
    SetCapacity();
    SetPlayerSpeed();
    if (IUserDataMode* mode = env.userData) {
        // Upgrades bought later change the speed and the capacity at once; the current value is
        // delivered at subscription.
        eng::Ref<OtterBase> self(this);
        for (const auto& record : mode->GetUpgradeGroupData().StageUpgradeCollectionList) {
            // Upgrades already bought need no watching, since the setters called just above have
            // read the current upgrade values.
            if (!record || record->IsBuyCheckProperty.Value()) continue;
            // Copied out so that the callback holds no pointer to the record.
            const int32_t type = record->UpgradeType;
            disposables.Add(record->IsBuyCheckProperty.Subscribe([self, type](bool) {
                if (OtterBase* o = self.Get()) o->OnUpgradeBought(type);
            }));
        }
        if (CurUnitType == OtterType::Player)
            disposables.Add(mode->GetPlayerData().VehiclePropertyIdx.Subscribe([self](int32_t) {
                if (OtterBase* o = self.Get()) o->OnVehicleChanged();
            }));
    }
    // A label kept from an earlier Init is attached again and checked at once, because the load
    // has just been emptied and the capacity may have changed.
    if (TextEffectMax* label = MaxLabel.Get()) {
        label->Init(anchor);
        TextEffectMaxCheck();
    } else if (env.effects) {
        eng::Ref<OtterBase> self(this);
        eng::Ref<eng::SceneObject> anchorRef(anchor);
        env.effects->MultiPlay<TextEffectMax>(anchor->GetTransform().Position(),
                                              [self, anchorRef](TextEffectMax* e) {
                                                  OtterBase* otter = self.Get();
                                                  // The late label is only hidden here and not
                                                  // destroyed as the ring is, since it belongs to the
                                                  // effect system's pool.
                                                  if (!otter || !anchorRef.Get()) {
                                                      e->GetSceneObject().SetActive(false);
                                                      return;
                                                  }
                                                  e->Init(anchorRef.Get());
                                                  otter->MaxLabel = e;
                                                  otter->TextEffectMaxCheck();
                                              });
    }
}

// Runs at subscription as well as at the purchase, so repeating it must do no harm; it does none
// because the setters compute from base values instead of adding to the present ones. Both
// capacity types may share a branch, as SetCapacity picks the one that fits the unit type.
void OtterBase::OnUpgradeBought(int32_t upgradeType) {
    using UT = UpgradeSystem::UpgradeType;
    switch (static_cast<UT>(upgradeType)) {
        case UT::PlayerSpeedUp:
            SetPlayerSpeed();
            break;
        case UT::PlayerCapacityUp:
        case UT::TransportStaffCapacityUp:
            SetCapacity();
            TextEffectMaxCheck();
            break;
        default:
            break;
    }
}

void OtterBase::OnVehicleChanged() {
    SetPlayerSpeed();
    PlayAnimation(OtterState::Idle);
}

// Zero means no vehicle. An index without a row in VehicleInfo also becomes zero, and this is why
// SetPlayerSpeed can use the table and the row without testing them again.
int32_t OtterBase::VehicleIdx() const {
    if (!env.userData) return 0;
    const int32_t idx = env.userData->GetPlayerData().VehiclePropertyIdx.Value();
    const Quilmar::VehicleInfo* vehicles = Quilmar::Tables::Find<Quilmar::VehicleInfo>();
    return vehicles && vehicles->GetData(idx) ? idx : 0;
}

// Workers are left out because Walk uses CasherMoveSpeed. As an example, take a base of 5, a
// vehicle buff of 20, a worker speed of 3 and an upgrade of 50 percent: the base becomes 5 + 5 x
// 20 / 100 = 6, and the result is 3 x 50 / 100 + 6 = 7.5.
void OtterBase::SetPlayerSpeed() {
    if (CurUnitType != OtterType::Player) return;
    const float percent = env.UpgradeValue(UpgradeSystem::UpgradeType::PlayerSpeedUp);
    float base = static_cast<float>(default_player_speed);
    if (const int32_t vehicle = VehicleIdx(); vehicle != 0)
        base += base *
                static_cast<float>(
                    Quilmar::Tables::Find<Quilmar::VehicleInfo>()->GetData(vehicle)->buff_value()) /
                100.f;
    // The upgrade percentage is of the workers' walking speed, not of the player's own.
    PlayerSpeed = env.casher_move_speed * percent / 100.f + base;
    // The marker stands for the upgrade alone; a vehicle's bonus does not light it.
    if (eng::SceneObject* marker = SpeedUpObj.Get()) marker->SetActive(percent > 0.f);
}

void OtterBase::SetCapacity() {
    using UT = UpgradeSystem::UpgradeType;
    // Each kind has its own base count and upgrade type. The cast drops a fraction, so a base of 3
    // with an upgrade value of 1.9 gives 4.
    switch (CurUnitType) {
        case OtterType::Player:
            StartCarryCount =
                env.player_start_carry_count + static_cast<int32_t>(env.UpgradeValue(UT::PlayerCapacityUp));
            break;
        case OtterType::CarryCasher:
            StartCarryCount =
                env.carry_casher_count + static_cast<int32_t>(env.UpgradeValue(UT::TransportStaffCapacityUp));
            break;
    }
}

// The item is listed first because the full check, the label and the stack height all count it.
// The capacity is not enforced here: an item beyond it is still added, so the test for room
// belongs to the caller.
void OtterBase::AddFish(FishComponent* fish) {
    if (!fish) return;
    load.emplace_back(fish);
    CarryStart(true);
    PlaySound("pickup");
    // Full: the otter counts as standing again, while the carrying pose stays.
    if (static_cast<int32_t>(load.size()) >= StartCarryCount) ChangeState(OtterState::Idle);
    TextEffectMaxCheck();
    eng::SceneObject* root = FishCarryRoot.Get() ? FishCarryRoot.Get() : &GetSceneObject();
    // The list already holds the new item, so its height uses size - 1: the third item flies to (3
    // - 1) x 0.15 = 0.30.
    fish->FishInBucketAction(
        root, [](FishComponent* f) { f->LivingFishAnim(false); }, kPickUpFlight,
        static_cast<float>(load.size() - 1) * kStackStep);
}

// An item that is not in this load is ignored, without a sound. The items above it are not lowered
// and the carrying pose does not end; SortFish and CarryStart(false) do that.
void OtterBase::RemoveFish(FishComponent* fish) {
    auto it = std::find_if(load.begin(), load.end(), [fish](const auto& f) { return f.Get() == fish; });
    if (it == load.end()) return;
    load.erase(it);
    PlaySound("putdown");
    TextEffectMaxCheck();
}

// Searches from the bottom of the stack and leaves the item in the load; RemoveFish takes it out.
FishComponent* OtterBase::GetFacilityFish(int32_t fishidx) const {
    for (const eng::Ref<FishComponent>& f : load)
        if (f.Get() && f->FishIdx == fishidx) return f.Get();
    return nullptr;
}

// Closes the gaps left by removals, with a flight time of zero. If the middle one of three items
// has gone, the top one moves from 0.30 to 0.15.
void OtterBase::SortFish() {
    eng::SceneObject* root = FishCarryRoot.Get() ? FishCarryRoot.Get() : &GetSceneObject();
    for (size_t i = 0; i < load.size(); ++i)
        if (FishComponent* f = load[i].Get())
            f->FishInBucketAction(root, {}, 0.f, static_cast<float>(i) * kStackStep);
}

// Has to be called after a change of the load or of the capacity. Until the label has arrived it
// does nothing; the load callback in Init then makes up for it.
void OtterBase::TextEffectMaxCheck() {
    TextEffectMax* label = MaxLabel.Get();
    if (!label) return;
    const bool show = IsMaxFishCheck();
    if (label->GetSceneObject().ActiveSelf() != show) label->GetSceneObject().SetActive(show);
}

// IsCarry is set before the animation is chosen, because GetVehicleAnim reads it: the same Idle
// state gives "carryidle" or "idle". A further item picked up while in Carry does not restart the
// pose, as PlayAnimation ignores the current state.
void OtterBase::CarryStart(bool iscarry) {
    IsCarry = iscarry;
    if (iscarry) {
        PlayAnimation(OtterState::Carry);
    } else {
        // Through Wait so that the idle animation plays again even for an otter already Idle.
        ChangeState(OtterState::Wait);
        PlayAnimation(OtterState::Idle);
    }
}

// Changes the state without touching the animation. The ring is hidden only on the step from
// Fishing to Move, when the otter walks away from its fishing; other changes leave it as it is.
void OtterBase::ChangeState(OtterState state) {
    if (CurState == OtterState::Fishing && state == OtterState::Move)
        if (CooltimeProgress* bar = Progress.Get(); bar && bar->GetSceneObject().ActiveSelf())
            bar->GetSceneObject().SetActive(false);
    CurState = state;
}

// The view points to a literal or, when riding, to vehicleAnimName, which the next call
// overwrites, so a caller that keeps the name must copy it, as PlayAnimation does. Vehicle 2
// moving with a load gives "vehicle_2_carry". An empty result means the state has no animation.
std::string_view OtterBase::GetVehicleAnim(OtterState state) const {
    if (CurUnitType == OtterType::Player)
        if (const int32_t vehicle = VehicleIdx(); vehicle != 0) {
            // Cleared first, so that a state without a riding name returns an empty view and not
            // the name of the call before.
            vehicleAnimName.clear();
            switch (state) {
                case OtterState::Idle:
                case OtterState::Carry:
                case OtterState::Wait:
                    vehicleAnimName = fmt::format("vehicle_{}_{}", vehicle, IsCarry ? "carryidle" : "idle");
                    break;
                case OtterState::Move:
                    vehicleAnimName = fmt::format("vehicle_{}_{}", vehicle, IsCarry ? "carry" : "move");
                    break;
                case OtterState::Fishing:
                    vehicleAnimName = fmt::format("vehicle_{}_fishingidle", vehicle);
                    break;
                default:
                    break;  // no riding name
            }
            return vehicleAnimName;
        }
    switch (state) {
        case OtterState::Idle:
        case OtterState::Carry:
        case OtterState::Wait:
            return IsCarry ? "carryidle" : "idle";
        case OtterState::Move:
            return IsCarry ? "carry" : "move";
        case OtterState::Fishing:
            return "fishingidle";
        case OtterState::Sleep:
            return "napstart";
        case OtterState::Counter:
            return "counter";
        // With an empty name PlayAnimation still changes the state, while the rig goes on with
        // what it was playing.
        case OtterState::Work:
        case OtterState::SleepMove:
            return {};
    }
    return {};
}

// Dropping a request for the current state lets Walk and MoveVector call this at each step without
// restarting the animation. The second parameter is ignored; the name comes from the state alone.
void OtterBase::PlayAnimation(OtterState state, std::string_view /*newAnimationName*/, bool isLooping) {
    if (state == CurState) return;
    const std::string_view name = GetVehicleAnim(state);
    ChangeState(state);
    CurAnimName.assign(name);
    if (eng::anim::RigAnimation* rig = GetSceneObject().GetComponent<eng::anim::RigAnimation>())
        if (!name.empty()) rig->SetAnimation(name, isLooping);
}

bool OtterBase::SetSkin(std::string_view skin) {
    eng::anim::RigAnimation* rig = GetSceneObject().GetComponent<eng::anim::RigAnimation>();
    return rig && rig->SetSkin(skin);
}

void OtterBase::MoveVector(eng::Vec3 moveVector) {
    eng::Transform& t = GetTransform();
    // No frame time is applied here, so the caller's vector must already be scaled by it.
    const eng::Vec3 target = t.Position() + moveVector * PlayerSpeed;
    // With a body the move goes through the physics step, which slides the otter along solids.
    if (eng::physics::Rigidbody2D* body = GetSceneObject().GetComponent<eng::physics::Rigidbody2D>();
        body && body->Type() != eng::physics::BodyType::Static)
        body->MovePosition({target.x, target.y});
    else
        t.SetPosition(target);
    PlayAnimation(OtterState::Move);
    FaceTowards(moveVector.x);
}

void OtterBase::FaceTowards(float dx) {
    WalkPath::FaceTowards(GetTransform(), dx);
}

void OtterBase::SetDestination(eng::Vec2 destination, std::function<void()> arrivedAction) {
    TargetTr = destination;
    hasTarget = true;
    _isMoving = true;
    // denorm_min is the smallest positive float, so only a distance of exactly zero passes. The
    // otter is then there already, and the arrival action runs before this call returns.
    if (eng::Vec2::Distance(Planar(GetTransform().Position()), destination) <
        std::numeric_limits<float>::denorm_min()) {
        ReachProcess();
        if (arrivedAction) arrivedAction();
        return;
    }
    // A walk that is following waypoints reads the list afresh each frame, so refilling it is
    // enough to turn the otter.
    SetWayPoints();
    // A running walk goes on toward the new target and keeps its own arrival action.
    if (walkRunning) return;
    // Set before the start because Walk clears the flag when it arrives; setting it afterwards
    // could undo that.
    walkRunning = true;
    _currentMoveProcess = StartRoutine(Walk(eng::Ref<OtterBase>(this), std::move(arrivedAction)));
}

// Unlike SetDestination, this ends the old walk, and its arrival action is dropped without being
// run. The flag has to be reset by hand, since a stopped routine never reaches the lines that
// clear it and SetDestination would then start no new walk.
void OtterBase::RedirectWalk(eng::Vec2 destination, std::function<void()> arrivedAction) {
    if (walkRunning) {
        StopRoutine(_currentMoveProcess);
        _currentMoveProcess = {};
        walkRunning = false;
    }
    SetDestination(destination, std::move(arrivedAction));
}

void OtterBase::SetWayPoints() {
    if (!hasTarget) return;
    _wayPoints.clear();
    const eng::Vec2 from = Planar(GetTransform().Position());
    // A missing nav mesh is treated like a missing path: the error is logged and the otter is put
    // at the restart point, if there is one.
    if (env.navMesh && env.navMesh->FindPath(from, TargetTr, corners)) {
        // Waypoints at most reachRadius apart, so that dropping a reached one never cuts a corner.
        WalkPath::AppendSmoothed(corners, reachRadius, _wayPoints);
    } else {
        eng::Log::Errorf(
            "OtterBase: no path for '{}' from ({}, {}) to ({}, {}); it starts again from the "
            "first customer start point",
            Name(), from.x, from.y, TargetTr.x, TargetTr.y);
        if (eng::SceneObject* restart = env.pathFailurePoint ? env.pathFailurePoint() : nullptr) {
            const eng::Vec3 p = restart->GetTransform().Position();
            GetTransform().SetPosition({p.x, p.y, 0.f});
        }
    }
    // Added on both branches, so the list is not empty after a call with a target. After a failed
    // search it is the only entry, and the otter walks straight to the target.
    _wayPoints.push_back(TargetTr);
}

// Comes before the arrival action in each place that runs both, so the action can start a new walk
// or animation without Idle overriding it.
void OtterBase::ReachProcess() {
    _isMoving = false;
    PlayAnimation(OtterState::Idle);
}

// Works in two phases: it follows the waypoints at walking speed, then eases onto the target. The
// otter can be destroyed during any wait, so its pointer is fetched again from the Ref after each
// one and the routine ends quietly when it is gone.
eng::Routine OtterBase::Walk(eng::Ref<OtterBase> self, std::function<void()> arrivedAction) {
    while (true) {
        OtterBase* o = self.Get();
        if (!o) co_return;
        if (o->_wayPoints.empty()) {
            // The flag and the handle are cleared before the arrival action, so that an action
            // calling SetDestination starts a walk of its own instead of being taken for a new
            // target of this one.
            o->walkRunning = false;
            o->_currentMoveProcess = {};
            o->ReachProcess();
            if (arrivedAction) arrivedAction();
            co_return;
        }
        eng::Transform& t = o->GetTransform();
        const eng::Vec2 pos = Planar(t.Position());
        const eng::Vec2 w = o->_wayPoints.front();
        const float d = eng::Vec2::Distance(pos, w);
        // A reached waypoint takes one frame without movement: it is dropped, and the next frame
        // heads for the one after it. Dropping the last one leaves the loop at once for the eased
        // stretch.
        if (d <= o->reachRadius) {
            o->_wayPoints.erase(o->_wayPoints.begin());
            if (o->_wayPoints.empty()) break;
        } else {
            o->_isMoving = true;
            o->PlayAnimation(OtterState::Move);
            o->FaceTowards(w.x - pos.x);
            // The step is the speed times the frame time: at speed 3 and a frame of 0.02 s, 0.06
            // units.
            const eng::Vec2 next = WalkPath::StepToward(pos, w, eng::Time::DeltaTime() * o->CasherMoveSpeed);
            t.SetPosition({next.x, next.y, 0.f});
        }
        co_await eng::NextFrame();
    }
    // The last stretch eases out onto the target.
    {
        // Needs no null test, because the loop is left in the same frame in which the otter was
        // checked, with no wait in between.
        OtterBase* o = self.Get();
        const eng::Vec2 start = Planar(o->GetTransform().Position());
        const eng::Vec2 final = o->TargetTr;
        float elapsed = 0.f;
        while (elapsed < kArrivalEase) {
            co_await eng::NextFrame();
            o = self.Get();
            if (!o) co_return;
            elapsed += eng::Time::DeltaTime();
            const float s = std::clamp(elapsed / kArrivalEase, 0.f, 1.f);
            // The factor s x (2 - s) starts fast and slows to a stop: after 0.1 s of the 0.2 s, s
            // is 0.5 and the otter has covered 0.5 x 1.5 = 0.75 of the stretch.
            const eng::Vec2 p = start + (final - start) * (s * (2.f - s));
            o->GetTransform().SetPosition({p.x, p.y, 0.f});
        }
        // Sets the exact target, free of rounding, so that a later SetDestination to the same
        // point finds a distance of zero.
        o->GetTransform().SetPosition({final.x, final.y, 0.f});
        o->walkRunning = false;
        o->_currentMoveProcess = {};
        o->ReachProcess();
        if (arrivedAction) arrivedAction();
    }
}

// Computes the route again at the end of the frame, from wherever the otter stands by then. It may
// have been destroyed or switched off in the meantime, and SetWayPoints itself does nothing
// without a target.
eng::Routine OtterBase::WaitOneFrame(eng::Ref<OtterBase> otter) {
    co_await eng::EndOfFrame();
    OtterBase* o = otter.Get();
    if (o && o->GetSceneObject().ActiveInHierarchy()) o->SetWayPoints();
}

void OtterBase::Serialize(eng::Fields& fields) {
    Component::Serialize(fields);
    fields.Field("CurUnitType", CurUnitType);
    fields.Field("CasherType", CasherType);
    fields.Field("ProgressTr", ProgressTr);
    fields.Field("FishTr", FishTr);
    fields.Field("FishCarryRoot", FishCarryRoot);
    fields.Field("SpeedUpObj", SpeedUpObj);
    // This one value sets both the spacing of the smoothed waypoints and the distance at which one
    // counts as reached, so changing it alters the two together.
    fields.Field("reachRadius", reachRadius);
}
