#pragma once
// ConsumerOrderUI: the speech bubble over a customer: the ordered food's picture, how many of it the
// customer has been handed ("1/3") with a bar, and a state icon (wants food, queues at the counter, pays).
// The customer keeps one bubble for all its order steps. Template fields:
//     "OrderImg": "Food", "CountText": "Count", "SliderValue": "Bar/Fill",
//     "ConsumerStateList": ["States/Food", "States/Counter", "States/Pay"]   (in ConsumerState order)
#include <cstdint>
#include <vector>

#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "Quilmar/UI/Base/WorldUI/InGameFloatingUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ConsumerOrderUI : public InGameFloatingUI {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/InGame/ConsumerOrderUI", false, false};

    enum class ConsumerState : int32_t { Food = 0, Counter = 1, Pay = 2 };
    static constexpr int32_t kCounterFacilityIdx = 1000;  // the checkout counter

    // ---- template fields ----
    eng::Ref<eng::ui::Image> OrderImg;
    eng::Ref<eng::ui::Text> CountText;
    eng::Ref<eng::ui::Image> SliderValue;
    std::vector<eng::Ref<eng::SceneObject>> ConsumerStateList;
    // ---- state ----
    eng::Ref<eng::Component> Consumer;  // the customer it belongs to; kept, never read
    int32_t Facilityidx = 0;
    int32_t MaxCount = 0;

    // A new order step: "count/maxcount" with an empty bar (whatever the count), the step's picture and icon.
    void Set(eng::Component* targetconsumer, int32_t facilityidx, int32_t count, int32_t maxcount);
    // The facility's product picture; the counter selects the Counter icon, other facilities the Food icon.
    void SetFacilityImg(int32_t facilityidx);
    // Shows only the icon of `state`.
    void SetImage(ConsumerState state);
    // "count/MaxCount" and the bar at count / MaxCount.
    void SetCountText(int32_t count);

    void Serialize(eng::Fields& fields) override;

  private:
    void ShowCount(int32_t count);
};
