#pragma once
// Customers served: a customer leaves the counter's queue only once it has paid, so each one that was
// queued at the last look and is gone now counts once.
#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "autoplay/ItemLedger.h"

namespace autoplay {

class ServedCounter {
  public:
    void Update(const std::vector<ObjectId>& queuedNow) {
        for (ObjectId id : queued)
            if (std::find(queuedNow.begin(), queuedNow.end(), id) == queuedNow.end()) ++served;
        queued.clear();
        queued.insert(queuedNow.begin(), queuedNow.end());
    }
    int64_t Served() const { return served; }

  private:
    std::unordered_set<ObjectId> queued;
    int64_t served = 0;
};

}  // namespace autoplay
