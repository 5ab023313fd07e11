/*
 * Rebuilds the product tab by walking the upgrade curves, keeping those of the current stage with
 * an open facility, and handing each food to a pooled row.
 */
#include "Game/UI/Popup/UpgradeProductComponentGroup.h"

#include <memory>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/UI/Popup/UpgradeFacilityComponent.h"
#include "Quilmar/Table/Define/FacilityUpgrade.h"
#include "Quilmar/Table/Tables.h"
#include "engine/assets/Fields.h"

void UpgradeProductComponentGroup::Init() {
    // Comes before the early return, so the tab is left empty rather than stale when there is no
    // data set or curve table.
    rows.HideAll();
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = root ? root->UserData().CurMode() : nullptr;
    const Quilmar::FacilityUpgrade* curves = Quilmar::Tables::Find<Quilmar::FacilityUpgrade>();
    if (!mode || !curves) return;
    StageData& stage = mode->GetStageData();
    for (const Quilmar::FacilityUpgradeData& curve : curves->DataList()) {
        if (curve.stageidx() != stage.StageIdx) continue;
        const std::shared_ptr<FacilityData> facility = stage.FindFacilityData(curve.openfacilitycheck());
        if (!facility || !facility->IsOpen) continue;
        const int32_t food = curve.facilityidx();
        // The food is captured by value because a newly made row may run this callback after the
        // loop has ended.
        rows.Take([food](eng::SceneObject& row) {
            if (auto* line = row.GetComponent<UpgradeFacilityComponent>()) line->Set(food);
        });
    }
}

void UpgradeProductComponentGroup::Serialize(eng::Fields& fields) {
    fields.Field("RowTemplate", rows.RowTemplate);
    fields.Field("CachedRoot", rows.CachedRoot);
}
