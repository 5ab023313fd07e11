#pragma once
// TextCount_UI: the "count/capacity" label over a fish room's bucket. The bucket moves it onto its top
// fish as the stack grows and shrinks, so the template keeps TrackingPos off. Template field:
//     "TextCount": "Count"
#include <cstdint>

#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "Quilmar/UI/Base/WorldUI/InGameFloatingUI.h"
#include "engine/ui/Text.h"

class TextCount_UI : public InGameFloatingUI {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/InGame/TextCount_UI", false, false};

    eng::Ref<eng::ui::Text> TextCount;

    // "count/maxcount".
    void SetText(int32_t count, int32_t maxcount);

    void Serialize(eng::Fields& fields) override;
};
