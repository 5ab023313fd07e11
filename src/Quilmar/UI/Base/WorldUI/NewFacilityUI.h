#pragma once
// NewFacilityUI: the label over an unlock spot: the price and how much of it is paid. Template fields:
//     "MoneyText": "Price", "RewardImg": "Icon", "SliderImg": "Bar"   (SliderImg: an Image with a fill)
#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "Quilmar/UI/Base/WorldUI/InGameFloatingUI.h"
#include "engine/core/BigInteger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class NewFacilityUI : public InGameFloatingUI {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/InGame/NewFacilityUI", false, false};

    eng::Ref<eng::ui::Text> MoneyText;
    eng::Ref<eng::ui::Image> RewardImg;  // set in the template only
    eng::Ref<eng::ui::Image> SliderImg;

    // Shows the price (short money text) and fills the bar to paid / price, capped at 1.
    void SliderValue(const eng::BigInteger& rewardcount, const eng::BigInteger& goalcount);
    // paid / price in 0..1, through logarithms so amounts beyond the double range work; a price of 0 (or
    // less) counts as fully paid, nothing paid as 0.
    static float FillRatio(const eng::BigInteger& paid, const eng::BigInteger& price);

    void Serialize(eng::Fields& fields) override;
};
