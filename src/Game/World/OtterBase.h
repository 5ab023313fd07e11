#pragma once
// OtterBase: the base component of every otter (the player's and the workers). Here so far: the set-up
// at stage load and the three other virtual operations, in their order; the state; and the joystick's
// movement of the player (MoveVector) with the state change it plays. The load, walking, speed upgrades
// and the skeletal animation come with the stage-world work.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"

class FishComponent;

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

    // ---- run time ----
    OtterState CurState = OtterState::Idle;
    // Joystick speed in world units per second: "default_player_speed" from the otter's creation until
    // SetPlayerSpeed runs.
    float PlayerSpeed = 0.f;
    int32_t default_player_speed = 0;  // the Define value, read when the otter is created
    std::string CurAnimName;           // the animation name last played

    // ---- virtual operations, in slot order ----
    // Set-up for a new use: the player at each stage load, a worker when hired.
    virtual void Init() {}
    // Recomputes the joystick speed.
    virtual void SetPlayerSpeed() {}

  protected:
    // The per-frame step; the base step has no effect on the rules.
    void Update() override {}

  public:
    // Takes one item into the load.
    virtual void AddFish(FishComponent* /*fish*/) {}

    // ---- other operations ----
    // The joystick's step (each fixed step, `moveVector` = the stick's unit direction × the step's time):
    // moves by moveVector × PlayerSpeed, plays the move state, and faces the motion (a purely vertical
    // motion keeps the facing).
    void MoveVector(eng::Vec3 moveVector);
    // Faces right for dx > 0 and left for dx < 0 through the sign of the x scale (its size kept); 0 keeps
    // the facing.
    void FaceTowards(float dx);
    // Enters `state` and plays its animation; nothing when the otter is already in it, so holding the
    // stick does not restart the move animation every step. The name argument is not used: the name
    // comes from the state.
    void PlayAnimation(OtterState state, std::string_view newAnimationName = {}, bool isLooping = true);
    void ChangeState(OtterState state);

    bool IsIdle() const { return CurState == OtterState::Idle || CurState == OtterState::Wait; }
    bool IsMove() const { return CurState == OtterState::Move; }

  protected:
    void Awake() override;
};
