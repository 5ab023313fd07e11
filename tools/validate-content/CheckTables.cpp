// The tables asset, the key texts of every table and the rows the readers take for granted.
#include <map>
#include <string>
#include "Quilmar/Table/KeyConverter.h"
#include "Quilmar/Utility/ClassName.h"
#include "validate-content/Checks.h"

namespace content {

namespace {

// The fold runs the lambda once per type in the pack, so one missing table does not stop the later
// ones from being tested.
template <class... T>
void RequireListed(const Quilmar::Tables& tables, Reporter& r) {
    // The table type appears in no parameter of the lambda, so it cannot be deduced. That is why
    // the fold spells out the operator() call with the type.
    auto one = [&]<class Table>() {
        // There is no table to attach this message to, so it is filed against the tables asset
        // itself.
        if (!tables.GetTable<Table>())
            r.File(tables, fmt::format("tableList names no {} table", Quilmar::ClassNameOf<Table>()));
    };
    (one.template operator()<T>(), ...);
}

// ---- key texts ----

bool ParseKey(const std::string& text, int32_t& out) {
    // The type of out selects the overload, which lets CheckSingleKeys handle both key types with
    // one call. On false, callers skip the row and do not use out.
    return Quilmar::KeyConverter::Convert(text, out, nullptr);
}
// A string key is its own text, so this overload cannot fail.
bool ParseKey(const std::string& text, std::string& out) {
    out = text;
    return true;
}

// Used only to print keys in messages: numbers stay bare, while strings get quotes so that an
// empty key or a trailing space can be seen.
std::string KeyText(int32_t v) {
    return std::to_string(v);
}
std::string KeyText(const std::string& v) {
    return "\"" + v + "\"";
}

// Single-key tables: key text i names row i's own key column; a repeated key hides the later row
// without any message from the loader.
template <class Table, class Key, class KeyOf>
void CheckSingleKeys(const Table* table, const char* column, KeyOf keyOf, Reporter& r) {
    if (!table) return;
    const auto& keys = table->FirstKey();
    const auto& rows = table->DataList();
    // Keys and rows are paired by index, so the key count is also the index of the first row
    // without a key. With 3 keys and 5 rows the message names rows 3 and later.
    if (keys.size() < rows.size())
        r.File(*table, fmt::format("{} key texts for {} rows: rows {} and later are reached by no key",
                                   keys.size(), rows.size(), keys.size()));
    // Maps each key to the first row that has it.
    std::map<Key, size_t> seen;
    // Stops at the shorter list, so neither index can run past its end.
    for (size_t i = 0; i < keys.size() && i < rows.size(); ++i) {
        Key key{};
        // Skipping here also keeps an unread key out of the map, where its default value could
        // look like a repeat.
        if (!ParseKey(keys[i], key)) continue;  // the loader reports it
        Key own = keyOf(rows[i]);
        if (key != own)
            r.Row(
                *table, i,
                fmt::format("key text \"{}\" does not match the row's {} {}", keys[i], column, KeyText(own)));
        // The parsed key text is recorded even when it disagrees with the row, so one row can get
        // both messages. emplace leaves an existing entry alone: keys 5, 7, 5, 5 report rows 2 and
        // 3, both as repeats of row 0.
        auto [it, added] = seen.emplace(key, i);
        if (!added)
            r.Row(*table, i,
                  fmt::format("key {} repeats row {}; no lookup reaches this row", KeyText(key), it->second));
    }
}

// Pair-keyed tables looked up by (stage, id): both key texts name the row's own columns. The loader
// reports repeated pairs and missing second keys.
template <class Table, class FirstOf, class SecondOf>
void CheckPairKeys(const Table* table, const char* second, FirstOf firstOf, SecondOf secondOf, Reporter& r) {
    if (!table) return;
    const auto& first = table->FirstKey();
    const auto& seconds = table->SecondKey();
    const auto& rows = table->DataList();
    // Only the first key column is counted here, because a missing second key is the loader's to
    // report.
    if (first.size() < rows.size())
        r.File(*table, fmt::format("{} key texts for {} rows: rows {} and later are reached by no key",
                                   first.size(), rows.size(), first.size()));
    // Three lists are read by the same index, so the shortest one sets the end.
    for (size_t i = 0; i < first.size() && i < seconds.size() && i < rows.size(); ++i) {
        int32_t a = 0, b = 0;
        if (!ParseKey(first[i], a) || !ParseKey(seconds[i], b)) continue;
        // One differing half is enough. Key texts (2, 10) on a row with stageidx 2 and facilityidx
        // 11 are reported, with both pairs printed. The message always calls the first column
        // stageidx, so firstOf has to return the stage; second names only the other column.
        if (a != firstOf(rows[i]) || b != secondOf(rows[i]))
            r.Row(*table, i,
                  fmt::format("key texts ({}, {}) do not match the row's stageidx {} and {} {}", first[i],
                              seconds[i], firstOf(rows[i]), second, secondOf(rows[i])));
    }
}

// Pair keys that no lookup uses only have to be unique, which the loader checks; rows still need one.
template <class Table>
void CheckScannedKeys(const Table* table, Reporter& r) {
    // The null test has to come first, since both counts are read through the pointer.
    if (table && table->FirstKey().size() < table->DataList().size())
        r.File(*table,
               fmt::format("{} key texts for {} rows", table->FirstKey().size(), table->DataList().size()));
}

}  // namespace

void CheckTableList(const Quilmar::Tables& tables, const ContentIndex&, Reporter& r) {
    // The checks below pass over a null table silently, so a table left out of this list could be
    // absent without any message.
    RequireListed<Quilmar::Define, Quilmar::Localize, Quilmar::FacilityInfo, Quilmar::FishInfo,
                  Quilmar::FacilityUpgrade, Quilmar::StageInfo, Quilmar::StageFacilityInfo,
                  Quilmar::UpgradeInfo, Quilmar::CookingInfo, Quilmar::VehicleInfo, Quilmar::ConsumerInfo,
                  Quilmar::ConsumerMoveInfo, Quilmar::ContentsOpenCheck>(tables, r);
}

void CheckKeys(const ContentIndex& x, Reporter& r) {
    using Str = std::string;
    // Key cannot be deduced from the arguments, so it is given explicitly, and it has to match the
    // accessor's column. It also decides which ParseKey and KeyText overloads run.
    CheckSingleKeys<Quilmar::Define, Str>(
        x.define, "index", [](const auto& d) { return d.index(); }, r);
    CheckSingleKeys<Quilmar::Localize, Str>(
        x.localize, "idx", [](const auto& d) { return d.idx(); }, r);
    CheckSingleKeys<Quilmar::FacilityInfo, int32_t>(
        x.facilityInfo, "facilityidx", [](const auto& d) { return d.facilityidx(); }, r);
    CheckSingleKeys<Quilmar::FishInfo, int32_t>(
        x.fishInfo, "idx", [](const auto& d) { return d.idx(); }, r);
    CheckSingleKeys<Quilmar::StageInfo, int32_t>(
        x.stageInfo, "stageidx", [](const auto& d) { return d.stageidx(); }, r);
    CheckSingleKeys<Quilmar::CookingInfo, int32_t>(
        x.cookingInfo, "cookingidx", [](const auto& d) { return d.cookingidx(); }, r);
    CheckSingleKeys<Quilmar::VehicleInfo, int32_t>(
        x.vehicleInfo, "vehicle_idx", [](const auto& d) { return d.vehicle_idx(); }, r);
    CheckSingleKeys<Quilmar::ConsumerInfo, int32_t>(
        x.consumerInfo, "idx", [](const auto& d) { return d.idx(); }, r);
    CheckSingleKeys<Quilmar::ContentsOpenCheck, int32_t>(
        x.contentsOpenCheck, "idx", [](const auto& d) { return d.idx(); }, r);
    // The accessors go in key order, stage first and then the column named by the string.
    CheckPairKeys(
        x.facilityUpgrade, "facilityidx", [](const auto& d) { return d.stageidx(); },
        [](const auto& d) { return d.facilityidx(); }, r);
    CheckPairKeys(
        x.upgradeInfo, "upgrade_idx", [](const auto& d) { return d.stageidx(); },
        [](const auto& d) { return d.upgrade_idx(); }, r);
    CheckScannedKeys(x.stageFacilityInfo, r);
    CheckScannedKeys(x.consumerMoveInfo, r);
}

void CheckRequiredRows(const ContentIndex& x, Reporter& r) {
    // Only the presence of each constant is tested here; the minimum in DefineKey is not compared.
    if (x.define) {
        for (const DefineKey& key : kDefineKeys)
            if (!x.Constant(key.name)) r.File(*x.define, fmt::format("key \"{}\" is missing", key.name));
    }
    if (x.consumerInfo && !x.consumerInfo->GetData(1))
        r.File(*x.consumerInfo, "row 1 is missing: every customer spawns as kind 1");
    if (x.vehicleInfo && !x.vehicleInfo->GetData(1))
        r.File(*x.vehicleInfo, "row 1 is missing: the ad vehicle's ride is vehicle 1");
    if (x.contentsOpenCheck) {
        // The names are in kind order from 1, so kind 4 reads kFeatures[3]. The loop bound and
        // this array have to change together.
        static constexpr const char* kFeatures[] = {"BoostBuff", "AdVehicle", "NextStageBtn", "Interstitial"};
        for (int32_t kind = 1; kind <= 4; ++kind)
            if (!x.contentsOpenCheck->GetData(kind))
                r.File(*x.contentsOpenCheck, fmt::format("row {} ({}) is missing: that feature never unlocks",
                                                         kind, kFeatures[kind - 1]));
    }
    if (x.stageInfo) {
        // Stages are played 1, 2, 3, ...: a gap leaves the player on a stage that does not load.
        int32_t last = x.stages.empty() ? 0 : *x.stages.rbegin();
        // Runs up to the highest stage number in the index, and not at all when the index has
        // none. With stages 1, 2 and 4, a missing row 3 is reported as having stage 4 after it,
        // while a missing row 4 is reported as having rows in other tables.
        for (int32_t s = 1; s <= last; ++s)
            if (!x.stageInfo->GetData(s))
                r.File(*x.stageInfo,
                       fmt::format("stage {} has no row, but {}", s,
                                   x.stages.contains(s) ? "other tables hold rows of it"
                                                        : fmt::format("stage {} comes after it", last)));
    }
}

}  // namespace content
