/*
 * Rebuilds the table registry from the address list, in list order. Each table is registered
 * before its own Load runs, so that Load can already look up itself and the tables listed earlier.
 */
#include "Quilmar/Table/Tables.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace Quilmar {

void Tables::Load() {
    tableDic.clear();
    loaded_.clear();
    for (size_t i = 0; i < tableList.size(); ++i) {
        const std::string& address = tableList[i];
        if (address.empty()) {
            eng::Log::Errorf("Tables: entry {} of tableList is empty; skipped", i);
            continue;
        }
        std::shared_ptr<TableBase> table = eng::Assets::LoadNow<TableBase>(address);
        if (!table) continue;  // the loader has logged why
        // typeid of a dereferenced polymorphic object gives its runtime class, the same key
        // GetTable<T> searches with.
        const TableBase& loadedTable = *table;
        std::type_index type(typeid(loadedTable));
        if (tableDic.contains(type)) {
            eng::Log::Errorf("Tables: entry {} ('{}') lists {} a second time; skipped", i, address,
                             table->TableName());
            continue;
        }
        tableDic.emplace(type, table.get());
        // tableDic holds plain pointers; this shared pointer keeps them valid.
        loaded_.push_back(table);
        table->Load();
    }
}

}  // namespace Quilmar
