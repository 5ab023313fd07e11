/*
 * Registers each listed settings class under the string ClassNameOf returns for it, so no name is
 * typed by hand.
 */
#include "Quilmar/Scripts/RegisterQuilmarSettings.h"

#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Table/TableClasses.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/Utility/ClassName.h"
#include "engine/assets/SettingsAsset.h"

namespace Quilmar {

namespace {
// The comma fold makes one RegisterSettings call per type, left to right; a new table class only
// needs adding to the list below.
template <class... T>
void RegisterByClassName() {
    (eng::RegisterSettings<T>(ClassNameOf<T>()), ...);
}
}  // namespace

void RegisterQuilmarSettings() {
    RegisterByClassName<Config, Tables, Define, Localize, FacilityInfo, FishInfo, FacilityUpgrade, StageInfo,
                        StageFacilityInfo, UpgradeInfo, CookingInfo, VehicleInfo, ConsumerInfo,
                        ConsumerMoveInfo, ContentsOpenCheck>();
}

}  // namespace Quilmar
