#pragma once
// Joystick: the on-screen joystick of the game root's HUD. Only the binding the game shell makes is here
// yet: Init binds it to the player otter of the registered mode. Reading the stick and moving the
// player at each fixed step come with the camera and input work.
#include "Game/World/OtterBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Joystick : public eng::Component {
  public:
    // While set, a new touch is ignored and the player is not moved (the first-play guidance sets it).
    bool IsLock = false;

    // Binds the joystick to the player of the registered mode; unbound when no mode is registered.
    void Init();
    // The bound player, or null.
    OtterBase* Player() const { return _player.Get(); }

  private:
    eng::Ref<OtterBase> _player;
};
