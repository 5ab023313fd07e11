/*
 * Looks one row up by key and copies its value out; on a miss the caller's field keeps its value,
 * which so serves as the default.
 */
#include "Game/Systems/DefineValues.h"

#include "Quilmar/Table/Define/Define.h"
#include "engine/core/Log.h"

bool DefineValues::Read(const Quilmar::Define* table, std::string_view reader, std::string_view key,
                        int32_t& field) {
    const Quilmar::DefineData* row = table ? table->GetData(key) : nullptr;
    if (!row) {
        eng::Log::Errorf("{}: Define has no row '{}'; it stays {}", reader, key, field);
        return false;
    }
    field = row->value();
    return true;
}
