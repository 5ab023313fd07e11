#pragma once
// TrashCanComponent: takes everything an otter in its area carries and destroys it.
#include "engine/core/Component.h"

class TrashCanComponent : public eng::Component {
  public:
    void Init() {}
    void ForceDestroyAllFish() {}
};
