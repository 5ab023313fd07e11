#pragma once
// CookTableComponent: a cooking station's output table, where finished dishes wait for an otter in its
// area to take them to the rack. For now the layout the stage template gives it.
// Template fields: "CasherTr" (where otters stand to pick dishes up).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CookTableComponent : public eng::Component {
  public:
    // ---- template fields ----
    eng::Ref<eng::SceneObject> CasherTr;

    void Serialize(eng::Fields& fields) override;
};
