#pragma once
// Quilmar::Tables: the settings asset ("Tables") that lists every data table by address, in load order:
//     {"type": "Tables", "tableList": ["Tables/Define", "Tables/Localize", ...]}
// Its Load reads each listed table, registers it under its exact class and runs the table's Load before
// the next one. Readers ask for a table at each use:
//     const Quilmar::FishInfo* fish = Quilmar::Tables::Instance()->GetTable<Quilmar::FishInfo>();
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>
#include "Quilmar/Table/ILoader.h"
#include "Quilmar/Table/SingletonSettingsAsset.h"
#include "Quilmar/Table/Table.h"

namespace Quilmar {

class Tables : public SingletonSettingsAsset<Tables>, public ILoader {
  public:
    void Serialize(eng::Fields& f) override { f.Field("tableList", tableList); }

    // Registers and loads every listed table. A malformed list (an empty entry, a class listed twice)
    // logs an error and skips the entry; a table that does not load is skipped after the loader's error.
    void Load() override;

    // The registered table of exactly class T (never found under a base class), or null.
    template <class T>
    const T* GetTable() const {
        auto it = tableDic.find(std::type_index(typeid(T)));
        return it == tableDic.end() ? nullptr : static_cast<const T*>(it->second);
    }

    // The table of exactly class T of the loaded Tables, or null when the tables or that table are not
    // loaded: the one null-checked lookup every reader shares.
    template <class T>
    static const T* Find() {
        const Tables* tables = Instance();
        return tables ? tables->GetTable<T>() : nullptr;
    }

    const std::vector<std::string>& TableList() const { return tableList; }
    void SetTableList(std::vector<std::string> addresses) { tableList = std::move(addresses); }

  private:
    std::vector<std::string> tableList;               // table addresses in load order
    std::vector<std::shared_ptr<TableBase>> loaded_;  // keeps every registered table alive
    std::unordered_map<std::type_index, const TableBase*> tableDic;
};

}  // namespace Quilmar
