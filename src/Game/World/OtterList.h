#pragma once
// The otters a facility's area has listed: who stands there and is served.
#include <algorithm>
#include <vector>

#include "Game/World/OtterBase.h"
#include "engine/core/Ref.h"

inline bool IsListed(const std::vector<eng::Ref<OtterBase>>& list, const OtterBase* otter) {
    return std::any_of(list.begin(), list.end(),
                       [otter](const eng::Ref<OtterBase>& o) { return o == otter; });
}
