#pragma once
// OtterBase: the base component of every otter (the player's and the workers): the state and its
// animation, the carried stack with its capacity and "MAX" label, the speeds, and walking a navmesh
// path to a target. The joystick moves the player through MoveVector; workers walk with SetDestination.
//
// Walking: a request made while a walk runs replaces the path and keeps the running walk's arrival
// action (the new one is dropped); a target where the otter already stands runs the action at once.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Systems/IStageWorld.h"
#include "Game/World/OtterEnvironment.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec.h"
#include "engine/rx/Bag.h"

class FishComponent;
class TextEffectMax;
class CooltimeProgress;

class OtterBase : public eng::Component {
  public:
    enum class OtterState : int32_t {
        Idle = 0,
        Move = 1,
        Fishing = 2,
        Carry = 3,
        Wait = 4,
        Sleep = 5,
        Work = 6,
        SleepMove = 7,
        Counter = 8,
    };
    enum class OtterType : int32_t { Player = 0, CarryCasher = 1 };

    // ---- template fields ----
    OtterType CurUnitType = OtterType::Player;
    IStageWorld::CasherType CasherType = IStageWorld::CasherType::CounterCasher;  // worker kind (pool key)
    eng::Ref<eng::SceneObject> FishTr;         // where items this otter catches start their flight
    eng::Ref<eng::SceneObject> ProgressTr;     // anchor of the MAX label (and the cool-time bar)
    eng::Ref<eng::SceneObject> FishCarryRoot;  // base of the carried stack
    eng::Ref<eng::SceneObject> SpeedUpObj;     // shown while a speed upgrade applies
    float reachRadius = 0.6f;                  // waypoint reach distance, world units

    // ---- run time ----
    OtterState CurState = OtterState::Idle;
    // Joystick speed in world units per second: "default_player_speed" from the otter's creation until
    // SetPlayerSpeed runs.
    float PlayerSpeed = 0.f;
    int32_t default_player_speed = 0;  // the Define value, read when the otter is created
    float CasherMoveSpeed = 4.f;       // path-walking speed, world units per second
    bool IsCarry = false;
    int32_t StartCarryCount = 0;  // carry capacity
    std::string CurAnimName;      // the animation name last played
    eng::Ref<TextEffectMax> MaxLabel;
    eng::Ref<CooltimeProgress> Progress;     // the cool-time ring over the head
    float CurMoneyTime = 0.f;                // fishing timer, advanced by fishing spots
    int32_t CarryCasherWorkFacilityIdx = 0;  // the facility a transport worker has claimed

    // Replaces what Init reads the tunables, upgrades, effects and navmesh from (default: the game root);
    // the effect system and the navmesh it names must outlive the otter.
    void SetEnvironment(OtterEnvironment environment);
    const OtterEnvironment& Environment() const { return env; }

    // ---- virtual operations, in slot order ----
    // Set-up for a new use: the player at each stage load, a worker when hired.
    virtual void Init();
    // Recomputes PlayerSpeed (the player only).
    virtual void SetPlayerSpeed();

  protected:
    // The per-frame step; the base step has no effect on the rules.
    void Update() override {}

  public:
    // Takes one item into the load (the caller has made sure the otter is not full).
    virtual void AddFish(FishComponent* fish);

    // ---- the load ----
    void SetCapacity();
    void RemoveFish(FishComponent* fish);
    FishComponent* GetFacilityFish(int32_t fishidx) const;
    void SortFish();
    bool IsMaxFishCheck() const { return static_cast<int32_t>(load.size()) >= StartCarryCount; }
    void TextEffectMaxCheck();
    void CarryStart(bool iscarry);
    const std::vector<eng::Ref<FishComponent>>& GetFishComponentList() const { return load; }

    // ---- state and animation ----
    void ChangeState(OtterState state);
    // Enters `state` and plays its animation; nothing when the otter is already in it. The name argument
    // is not used: the name comes from the state.
    void PlayAnimation(OtterState state, std::string_view newAnimationName = {}, bool isLooping = true);
    // The animation name of `state` (carrying or not); empty for states that are never played.
    std::string_view GetVehicleAnim(OtterState state) const;
    bool SetSkin(std::string_view skin);
    // The vehicle the player rides (its VehicleInfo row); 0 or no row: on foot.
    int32_t VehicleIdx() const;

    // ---- cool-time ring ----
    // Fills the ring to `cooltimevalue` (0..1): shown while above 0, hidden at 0 or less. Nothing before
    // the ring has arrived.
    void CoolTimeActive(float cooltimevalue);

    // ---- movement ----
    // The joystick's step (each fixed step, `moveVector` = the stick's unit direction × the step's time):
    // moves by moveVector × PlayerSpeed (through the Rigidbody2D when there is one, so the otter slides
    // along solids), plays the move state, and faces the motion.
    void MoveVector(eng::Vec3 moveVector);
    // Faces right for dx > 0 and left for dx < 0 through the sign of the x scale; 0 keeps the facing.
    void FaceTowards(float dx);
    void SetDestination(eng::Vec2 destination, std::function<void()> arrivedAction = {});
    // As SetDestination, but a running walk is given up: the new path and the new arrival action
    // replace it (a worker whose next step waits on that arrival must not lose it).
    void RedirectWalk(eng::Vec2 destination, std::function<void()> arrivedAction = {});
    void SetWayPoints();
    void ReachProcess();
    // Waits to the end of the frame, then recomputes the path when the otter is active (workers run it on
    // the game root when they are set up).
    static eng::Routine WaitOneFrame(eng::Ref<OtterBase> otter);
    bool IsWalking() const { return _isMoving; }
    const std::vector<eng::Vec2>& WayPoints() const { return _wayPoints; }

    bool IsIdle() const { return CurState == OtterState::Idle || CurState == OtterState::Wait; }
    bool IsMove() const { return CurState == OtterState::Move; }
    bool IsFishing() const { return CurState == OtterState::Fishing; }
    IStageWorld::CasherType GetCasherIdx() const { return CasherType; }

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static eng::Routine Walk(eng::Ref<OtterBase> self, std::function<void()> arrivedAction);
    void OnUpgradeBought(int32_t upgradeType);
    void OnVehicleChanged();

    OtterEnvironment env;
    bool envSet = false;
    eng::rx::Bag disposables;                   // upgrade and vehicle subscriptions; cleared by Init
    mutable std::string vehicleAnimName;        // scratch of GetVehicleAnim's riding names
    std::vector<eng::Ref<FishComponent>> load;  // bottom first
    bool hasTarget = false;
    eng::Vec2 TargetTr{};
    bool _isMoving = false;
    bool walkRunning = false;
    eng::RoutineHandle _currentMoveProcess;
    std::vector<eng::Vec2> _wayPoints;
    std::vector<eng::Vec2> corners;  // scratch of the path queries
};
