#pragma once
// CookedMaterialComponent: one ingredient slot of a cooking station, where the fish of one kind wait
// stacked until the pot uses them. For now the layout the stage template gives it.
// Template fields: "MaterialCountTr" (the count bubble's anchor), "FishTrList" (the stacked fish's
// places, by index).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CookedMaterialComponent : public eng::Component {
  public:
    // ---- template fields ----
    eng::Ref<eng::SceneObject> MaterialCountTr;
    std::vector<eng::Ref<eng::SceneObject>> FishTrList;

    void Serialize(eng::Fields& fields) override;
};
