#pragma once
// A Quilmar::Define table of the given tunables, for the systems that read theirs at Create.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Quilmar/Table/Define/Define.h"
#include "support/RowFromJson.h"

inline Quilmar::Define DefineRows(const std::vector<std::pair<std::string, int32_t>>& values) {
    std::vector<std::string> keys;
    std::vector<Quilmar::DefineData> rows;
    for (const auto& [key, value] : values) {
        keys.push_back(key);
        rows.push_back(testing_support::RowFromJson<Quilmar::DefineData>({{"index", key}, {"value", value}}));
    }
    Quilmar::Define table;
    table.SetFirstKey(keys);
    table.SetDataList(rows);
    table.Load();
    return table;
}
