/*
 * Writes an amount into the label through CalculateMoneyToString, and does nothing when the
 * template has no MoneyText.
 */
#include "Game/Effect/TextEffectMoney.h"

#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/assets/Fields.h"

void TextEffectMoney::SetText(const eng::BigInteger& value) {
    if (MoneyText) MoneyText->SetText(ProjectUtility::CalculateMoneyToString(value));
}

void TextEffectMoney::Serialize(eng::Fields& fields) {
    Effect::Serialize(fields);
    fields.Field("MoneyText", MoneyText);
}
