#pragma once
// The event mode's data set: the main game's layout, never saved.
#include "Game/Data/UserDataMain.h"

class UserDataEvent : public UserDataMain {
  public:
    UserDataEvent() = default;
};
