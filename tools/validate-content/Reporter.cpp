/*
 * Builds the two parts that place a problem line: the key label of a row and the name of the file
 * it came from. Reporter::Row picks the RowLabel overload by the table's row type at compile time,
 * so a table without an overload here cannot be reported by row. File names go through the
 * catalog.
 */
#include "validate-content/Reporter.h"

#include "engine/assets/Catalog.h"
#include "engine/assets/SettingsAsset.h"

namespace content {

std::string RowLabel(const Quilmar::DefineData& r) {
    return fmt::format("index \"{}\"", r.index());
}
std::string RowLabel(const Quilmar::LocalizeData& r) {
    return fmt::format("idx \"{}\"", r.idx());
}
std::string RowLabel(const Quilmar::FacilityInfoData& r) {
    return fmt::format("facilityidx {}", r.facilityidx());
}
std::string RowLabel(const Quilmar::FishInfoData& r) {
    return fmt::format("idx {}", r.idx());
}
// Two columns make up this label because a row is told apart by stage and index together; the
// facilityidx column is printed as a food.
std::string RowLabel(const Quilmar::FacilityUpgradeData& r) {
    return fmt::format("stage {}, food {}", r.stageidx(), r.facilityidx());
}
std::string RowLabel(const Quilmar::StageInfoData& r) {
    return fmt::format("stageidx {}", r.stageidx());
}
std::string RowLabel(const Quilmar::StageFacilityInfoData& r) {
    return fmt::format("stage {}, facilityidx {}", r.stageidx(), r.facilityidx());
}
std::string RowLabel(const Quilmar::UpgradeInfoData& r) {
    return fmt::format("stage {}, upgrade_idx {}", r.stageidx(), r.upgrade_idx());
}
std::string RowLabel(const Quilmar::CookingInfoData& r) {
    return fmt::format("cookingidx {}", r.cookingidx());
}
std::string RowLabel(const Quilmar::VehicleInfoData& r) {
    return fmt::format("vehicle_idx {}", r.vehicle_idx());
}
std::string RowLabel(const Quilmar::ConsumerInfoData& r) {
    return fmt::format("idx {}", r.idx());
}
std::string RowLabel(const Quilmar::ConsumerMoveInfoData& r) {
    return fmt::format("stage {}, order {}", r.stageidx(), r.order());
}
std::string RowLabel(const Quilmar::ContentsOpenCheckData& r) {
    return fmt::format("idx {}", r.idx());
}

// Falls back to the address itself when there is no catalog or it has no file for the address, so
// a problem line still names its source. The result is a copy and does not depend on the view
// passed in.
std::string Reporter::FileOfAddress(std::string_view address) const {
    const std::string* file = catalog_ ? catalog_->FileOf(address) : nullptr;
    return file ? *file : std::string(address);
}

std::string Reporter::FileOf(const eng::SettingsAsset& asset) const {
    return FileOfAddress(asset.Address());
}

}  // namespace content
