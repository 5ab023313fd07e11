#pragma once
// HudCurrencyTop: a screen's top currency bar (money and cash texts and icons). The screens that own one
// fill its texts in their TopCurrencySync; reward fly effects end at its icons. Template fields:
//     {"type": "HudCurrencyTop", "CashText": "Cash/Text", "MoneyText": "Money/Text",
//      "CashImg": "Cash/Icon", "MoneyImg": "Money/Icon"}
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class HudCurrencyTop : public eng::Component {
  public:
    eng::Ref<eng::ui::Text> CashText;
    eng::Ref<eng::ui::Text> MoneyText;
    eng::Ref<eng::ui::Image> CashImg;
    eng::Ref<eng::ui::Image> MoneyImg;

    // The icon of a reward: MoneyImg for (Currency 1, Money 1), CashImg for (Currency 1, Cash 2); null for
    // any other pair or a missing icon.
    eng::Transform* GetImageTr(int rewardtype, int rewardidx) const;

    void Serialize(eng::Fields& fields) override;
};
