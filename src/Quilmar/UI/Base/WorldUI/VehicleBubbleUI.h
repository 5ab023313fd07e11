#pragma once
// VehicleBubbleUI: the bubble over the ad vehicle that invites a ride.
#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "Quilmar/UI/Base/WorldUI/InGameFloatingUI.h"

class VehicleBubbleUI : public InGameFloatingUI {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/InGame/VehicleBubbleUI", false, false};
};
