#pragma once
// VehicleUI: the speed-bonus label under the ad vehicle ("↑50%"). Template field:
//     "VehicleBuffText": "Panel/Text"
#include <cstdint>

#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "Quilmar/UI/Base/WorldUI/InGameFloatingUI.h"
#include "engine/ui/Text.h"

class VehicleUI : public InGameFloatingUI {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/InGame/VehicleUI", false, false};

    eng::Ref<eng::ui::Text> VehicleBuffText;  // a rich text label

    // "↑{buffvalue}%": the ride's walking-speed bonus in percent.
    void SetText(int32_t buffvalue);

    void Serialize(eng::Fields& fields) override;
};
