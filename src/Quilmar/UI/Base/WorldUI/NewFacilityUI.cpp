/*
 * The label prints the full price, not the remainder; progress shows only in the bar, through
 * FillRatio, which needs no instance.
 */
#include "Quilmar/UI/Base/WorldUI/NewFacilityUI.h"

#include <algorithm>
#include <cmath>
#include "Quilmar/Utility/Utility.h"
#include "engine/assets/Fields.h"

void NewFacilityUI::SliderValue(const eng::BigInteger& rewardcount, const eng::BigInteger& goalcount) {
    if (eng::ui::Text* text = MoneyText.Get())
        text->SetText(Quilmar::Utility::CalculateMoneyToString(goalcount));
    if (eng::ui::Image* bar = SliderImg.Get()) bar->SetFillAmount(FillRatio(rewardcount, goalcount));
}

float NewFacilityUI::FillRatio(const eng::BigInteger& paid, const eng::BigInteger& price) {
    // Tested first, so a price of 0 with nothing paid gives 1, not 0.
    if (price.Sign() <= 0) return 1.f;
    if (paid.Sign() <= 0) return 0.f;
    // Subtracting logarithms divides: 50 paid of 200 gives exp(3.912 - 5.298) = 0.25, while 300 of
    // 200 gives 1.5, which the next line caps.
    const double ratio = std::exp(eng::BigInteger::Log(paid) - eng::BigInteger::Log(price));
    return std::min(static_cast<float>(ratio), 1.f);
}

void NewFacilityUI::Serialize(eng::Fields& fields) {
    InGameFloatingUI::Serialize(fields);
    fields.Field("MoneyText", MoneyText);
    fields.Field("RewardImg", RewardImg);
    fields.Field("SliderImg", SliderImg);
}
