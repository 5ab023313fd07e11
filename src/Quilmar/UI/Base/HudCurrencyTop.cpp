/*
 * Maps a reward to the bar icon that stands for it and binds the bar's four references to their
 * template fields.
 */
#include "Quilmar/UI/Base/HudCurrencyTop.h"

#include "Quilmar/Scripts/Config.h"
#include "engine/assets/Fields.h"

eng::Transform* HudCurrencyTop::GetImageTr(int rewardtype, int rewardidx) const {
    if (rewardtype != static_cast<int>(Config::RewardType::Currency)) return nullptr;
    eng::ui::Image* icon = nullptr;
    if (rewardidx == static_cast<int>(Config::CurrencyID::Money))
        icon = MoneyImg.Get();
    else if (rewardidx == static_cast<int>(Config::CurrencyID::Cash))
        icon = CashImg.Get();
    // Both an unknown currency and an unset image reference leave `icon` null, so callers must be
    // ready for null.
    return icon ? &icon->GetTransform() : nullptr;
}

void HudCurrencyTop::Serialize(eng::Fields& fields) {
    fields.Field("CashText", CashText);
    fields.Field("MoneyText", MoneyText);
    fields.Field("CashImg", CashImg);
    fields.Field("MoneyImg", MoneyImg);
}
