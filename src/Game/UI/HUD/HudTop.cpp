/*
 * Fills the cash and money texts from the user data and rewrites them when the HUD mirrors change.
 * Awake does the set-up once, and a text the template leaves empty gets no subscription.
 */
#include "Game/UI/HUD/HudTop.h"

#include <string>

#include "Game/Data/UserDataSystem.h"
#include "Quilmar/Utility/Utility.h"
#include "engine/assets/Fields.h"
#include "engine/ui/Text.h"

void HudTop::Awake() {
    UserDataSystem* data = UserDataSystem::Instance();
    if (!data) return;
    if (eng::ui::Text* cash = CashText.Get()) {
        cash->SetText(std::to_string(data->Cash.Value()));
        data->HUDCash.Subscribe([this](int32_t mirror) { OnHudCashChanged(mirror); }).AddTo(disposables);
    }
    if (MoneyText.Get()) {
        // Writes the balance at once instead of waiting for the first change; the value passed in
        // is ignored by the handler.
        OnHudMoneyChanged(data->HUDMoney.Value());
        data->HUDMoney.Subscribe([this](const eng::BigInteger& mirror) { OnHudMoneyChanged(mirror); }, true)
            .AddTo(disposables);
    }
}

void HudTop::OnHudCashChanged(int32_t cash) {
    if (eng::ui::Text* text = CashText.Get()) text->SetText(std::to_string(cash));
}

void HudTop::OnHudMoneyChanged(const eng::BigInteger& /*mirror*/) {
    UserDataSystem* data = UserDataSystem::Instance();
    // The mode is looked up at each call, so the text shows the balance of the mode that is
    // current then.
    IUserDataMode* mode = data ? data->CurMode() : nullptr;
    if (eng::ui::Text* text = MoneyText.Get(); text && mode)
        text->SetText(Quilmar::Utility::CalculateMoneyToString(mode->GetMoney().Value()));
}

void HudTop::Serialize(eng::Fields& fields) {
    fields.Field("CashText", CashText);
    fields.Field("MoneyText", MoneyText);
    // This field and the two after it are only bound here, so templates may carry them without any
    // text being written.
    fields.Field("MaterialText", MaterialText);
    fields.Field("StageRewardText", StageRewardText);
    fields.Field("EnergyMoneyText", EnergyMoneyText);
}
