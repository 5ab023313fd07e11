#pragma once
// CooltimeProgress: the progress ring over a cooking station or an otter at work. Template field:
//     "Progress": "Ring"   (an Image with a fill amount)
#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "Quilmar/UI/Base/WorldUI/InGameFloatingUI.h"
#include "engine/ui/Image.h"

class CooltimeProgress : public InGameFloatingUI {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/InGame/CooltimeProgress", false, false};

    eng::Ref<eng::ui::Image> Progress;

    // Follows the target once, then fills the ring to `value` (0..1).
    void SetValue(float value);

    void Serialize(eng::Fields& fields) override;
};
