#pragma once
// HudTop: a currency bar a template may carry on its own (no screen creates or finds one by code). The
// cash text follows the HUD cash mirror; the money text shows the real money, written again whenever
// the money mirror moves. Only those two texts are written. Template fields:
//     {"type": "HudTop", "CashText": "Cash/Text", "MoneyText": "Money/Text", "MaterialText": "",
//      "StageRewardText": "", "EnergyMoneyText": ""}
#include <cstdint>

#include "engine/core/BigInteger.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Bag.h"

namespace eng::ui {
class Text;
}

class HudTop : public eng::Component {
  public:
    eng::Ref<eng::ui::Text> CashText;
    eng::Ref<eng::ui::Text> MoneyText;
    eng::Ref<eng::ui::Text> MaterialText;
    eng::Ref<eng::ui::Text> StageRewardText;
    eng::Ref<eng::ui::Text> EnergyMoneyText;

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;

  private:
    void OnHudCashChanged(int32_t cash);
    void OnHudMoneyChanged(const eng::BigInteger& mirror);

    eng::rx::Bag disposables;
};
