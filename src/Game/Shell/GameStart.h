#pragma once
// GameStart: the one component of the boot scene "Boot". When it starts it initialises the asset loader
// (again, on the catalog already mounted), waits until it is ready and loads the game root.
#include "engine/core/Component.h"

class GameStart : public eng::Component {
  protected:
    void Start() override;
};
