#pragma once
// RackComponent: a display rack (facility 1..28) that stocks one kind of item for customers.
#include <vector>

#include "Game/World/FacilityComponent.h"
#include "Game/World/FishComponent.h"
#include "engine/core/Ref.h"

class RackComponent : public FacilityComponent {
  public:
    // The stock, bottom first; customers take from the top.
    const std::vector<eng::Ref<FishComponent>>& GetFishComponentList() const { return stock; }
    // The top item leaves the stock and the stored count falls by 1.
    void RemoveFish() {
        if (stock.empty()) return;
        stock.pop_back();
        if (FacilityData)
            FacilityData->CapacityCountProperty.SetValue(FacilityData->CapacityCountProperty.Value() - 1);
    }

  protected:
    std::vector<eng::Ref<FishComponent>> stock;
};
