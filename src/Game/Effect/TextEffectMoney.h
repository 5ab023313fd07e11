#pragma once
// TextEffectMoney: the sale amount that rises over a paying customer.
#include "Game/Effect/Effect.h"
#include "Game/Effect/EffectPathAttribute.h"
#include "engine/core/BigInteger.h"
#include "engine/ui/Text.h"

class TextEffectMoney : public Effect {
  public:
    static constexpr EffectPathAttribute EffectPath{"Effect/TextEffectMoney", false, true};

    // ---- template fields ----
    eng::Ref<eng::ui::Text> MoneyText;

    // Shows the amount in the game's short money text (12345 -> "12.34a").
    void SetText(const eng::BigInteger& value);

    void Serialize(eng::Fields& fields) override;
};
