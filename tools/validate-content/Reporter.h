#pragma once
// Collects the validator's problem lines, one per problem, each naming the file and, for a row, its
// position in the file's mDataList (0-based, as the table loader counts) and its key:
//     Tables/FacilityInfo.json: row 3 (facilityidx 105): rack_group 7 is not a display rack of stage 2
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>
#include "Quilmar/Table/TableClasses.h"

namespace eng {
class Catalog;
class SettingsAsset;
}  // namespace eng

namespace content {

// The key part of a row's label ("facilityidx 105", "stage 1, food 3").
std::string RowLabel(const Quilmar::DefineData& row);
std::string RowLabel(const Quilmar::LocalizeData& row);
std::string RowLabel(const Quilmar::FacilityInfoData& row);
std::string RowLabel(const Quilmar::FishInfoData& row);
std::string RowLabel(const Quilmar::FacilityUpgradeData& row);
std::string RowLabel(const Quilmar::StageInfoData& row);
std::string RowLabel(const Quilmar::StageFacilityInfoData& row);
std::string RowLabel(const Quilmar::UpgradeInfoData& row);
std::string RowLabel(const Quilmar::CookingInfoData& row);
std::string RowLabel(const Quilmar::VehicleInfoData& row);
std::string RowLabel(const Quilmar::ConsumerInfoData& row);
std::string RowLabel(const Quilmar::ConsumerMoveInfoData& row);
std::string RowLabel(const Quilmar::ContentsOpenCheckData& row);

class Reporter {
  public:
    explicit Reporter(const eng::Catalog* catalog) : catalog_(catalog) {}

    // The file behind an asset, relative to the assets folder ("Tables/FishInfo.json"); its address
    // when the catalog does not know it.
    std::string FileOf(const eng::SettingsAsset& asset) const;
    std::string FileOfAddress(std::string_view address) const;

    void Add(std::string line) { lines_.push_back(std::move(line)); }
    // "<file>: <message>"
    void File(const eng::SettingsAsset& asset, std::string_view message) {
        Add(fmt::format("{}: {}", FileOf(asset), message));
    }
    // "<file>: row <i> (<key>): <message>"
    template <class Table>
    void Row(const Table& table, size_t i, std::string_view message) {
        Add(fmt::format("{}: row {} ({}): {}", FileOf(table), i, RowLabel(table.DataList()[i]), message));
    }

    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    const eng::Catalog* catalog_;
    std::vector<std::string> lines_;
};

}  // namespace content
