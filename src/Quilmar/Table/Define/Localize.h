/*
 * Each row keeps one text's ko, en and ja wordings side by side under a string key.
 */
#pragma once
// Quilmar::Localize: every text shown to the player, by text key.
#include <cstdint>
#include <string>
#include <vector>
#include "Quilmar/Table/Table.h"
#include "engine/assets/Fields.h"

namespace Quilmar {

class LocalizeData {
  public:
    // The quoted names are the field names in the asset data, so renaming one means changing the
    // data too.
    void Serialize(eng::Fields& f) {
        f.Field("idx", _idx);
        f.Field("ko", _ko);
        f.Field("en", _en);
        f.Field("ja", _ja);
    }

    const std::string& idx() const { return _idx; }
    const std::string& ko() const { return _ko; }
    const std::string& en() const { return _en; }
    const std::string& ja() const { return _ja; }

  private:
    std::string _idx;
    std::string _ko;
    std::string _en;
    std::string _ja;
};

class Localize final : public Table<LocalizeData, std::string> {};

}  // namespace Quilmar
