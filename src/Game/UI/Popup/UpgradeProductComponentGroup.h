#pragma once
// UpgradeProductComponentGroup: the upgrade popup's product tab: one food-level row
// (UpgradeFacilityComponent) for each food of the current stage whose facility (the curve row's
// openfacilitycheck) is open, in the order of Quilmar::FacilityUpgrade.
//
// Template fields: "RowTemplate" (the row's template address), "CachedRoot" (the rows' parent).
#include "Game/UI/Popup/UpgradeRowPool.h"
#include "engine/core/Component.h"

class UpgradeProductComponentGroup : public eng::Component {
  public:
    // Hides every row and shows the rows of the foods open now.
    void Init();

    // The row objects made so far.
    const std::vector<eng::Ref<eng::SceneObject>>& CachedComponents() const {
        return rows.CachedComponents();
    }

    void Serialize(eng::Fields& fields) override;

  private:
    UpgradeRowPool rows;
};
