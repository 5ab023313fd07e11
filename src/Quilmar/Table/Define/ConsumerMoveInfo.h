#pragma once
// Quilmar::ConsumerMoveInfo: customer order patterns per stage; scanned, the key only has to be unique.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "Quilmar/Table/Table.h"
#include "engine/assets/Fields.h"

namespace Quilmar {

class ConsumerMoveInfoData {
  public:
    void Serialize(eng::Fields& f) {
        f.Field("stageidx", _stageidx);
        f.Field("order", _order);
        f.Field("facilityidx", _facilityidx);
        f.Field("count", _count);
    }

    int32_t stageidx() const { return _stageidx; }
    int32_t order() const { return _order; }
    const std::vector<int32_t>& facilityidx() const {
        return _facilityidx;
    }  // facilities visited in order; 1000 = the checkout counter
    const std::vector<int32_t>& count() const { return _count; }  // items to take at each visited facility

  private:
    int32_t _stageidx{};
    int32_t _order{};
    std::vector<int32_t> _facilityidx;
    std::vector<int32_t> _count;
};

class ConsumerMoveInfo final : public Table<ConsumerMoveInfoData, std::pair<int32_t, int32_t>> {};

}  // namespace Quilmar
