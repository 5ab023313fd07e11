#pragma once
// GameStart: the one component of the boot scene "Boot". When it starts it initialises the asset loader
// (again, on the catalog already mounted), waits until it is ready and loads the game root.
// `loadingStepsPerFrame`: how many steps of slow-to-make assets (one sprite of an atlas each) the loader
// runs per frame from then on (eng::Assets::SetStepsPerFrame); 0 makes them at once where first asked.
#include "engine/core/Component.h"

class GameStart : public eng::Component {
  public:
    void Serialize(eng::Fields& fields) override;

  protected:
    void Start() override;

  private:
    int loadingStepsPerFrame = 0;
};
