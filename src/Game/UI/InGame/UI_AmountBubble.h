#pragma once
// UI_AmountBubble: the stock bubble over a display rack or a cooking station's ingredient slot: the food's
// icon, "stored/capacity" and a bar. Template fields:
//     "FacilityIconImg": "Icon", "AmountCountText": "Count", "SliderValue": "Bar/Fill"
#include <cstdint>

#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "Quilmar/UI/Base/WorldUI/InGameFloatingUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UI_AmountBubble : public InGameFloatingUI {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/InGame/UI_AmountBubble", false, false};

    eng::Ref<eng::ui::Image> FacilityIconImg;
    eng::Ref<eng::ui::Text> AmountCountText;
    eng::Ref<eng::ui::Image> SliderValue;

    // The fish's icon and the stage's stored count over the facility's starting capacity; the bar is left
    // as it is (the owner's SetValue follows with the real capacity).
    void Set(int32_t fishidx);
    // "count/curmaxcapacity" and the bar at count / curmaxcapacity.
    void SetValue(int32_t count, int32_t curmaxcapacity);

    void Serialize(eng::Fields& fields) override;
};
