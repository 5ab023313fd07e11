#pragma once
// Consumer: a customer of the stage's customer pool.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

class Consumer : public eng::Component {
  public:
    std::function<void(bool)> OnEnd;  // invoked once, with true, when the customer has left the shop
    void Init(int32_t idx) { (void)idx; }
};
