#pragma once
// CheatWindow: the developer cheat panel on the game root ("MainCanvas/CheatWindow"), opened only by
// the debug console's "cheat" command (GameRoot::SetCheatWindow). One number field and a row of buttons
// wired to the operations below in the template.
//
// Every button but Hide first reads the field: an empty field does nothing; a text that is not a
// decimal integer does nothing and stays for the developer to correct; a number N empties the field
// and the button acts. A number is an optional sign then digits of any length ("+5", "-50", "007",
// forty digits); spaces around it are ignored (" 5" is 5, pasted numbers often carry one), spaces
// inside are not ("1 000" is no number).
//
// Balances and their HUD mirrors change through their observables (the HUD follows at once); nothing
// here requests a save.
//
// Template: {"type": "CheatWindow", "inputField": "Path/To/InputField"}
#include <optional>

#include "engine/core/BigInteger.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng::ui {
class InputField;
}

class CheatWindow : public eng::Component {
  public:
    eng::Ref<eng::ui::InputField> inputField;

    // Money of the current data set and its HUD mirror += N (any size, negative lowers them).
    void SetMoney();
    // Energy money of the current data set and its HUD mirror += N.
    void SetEnergeyMoney();
    // Cash and its HUD mirror += N; when N or the new cash would pass 2^31 - 1, both become 2^31 - 1.
    // A sum below -2^31 stops there.
    void SetCash();
    // Gacha coins (tickets) of the current data set += N, clamped to the 32-bit range: like the cash
    // cap, a number too large for the balance still clears the field and fills the balance.
    void SetTicket();
    // Starts the tutorial whose key is N without leading zeros ("007" starts "7").
    void SetStartTutorial();
    // Reserved for a hero roster the game does not have: it only takes the number.
    void AddHeroUnit();
    // Hides the panel and the debug console's popup. Reads no number.
    void OnClick_Hide();

    void Serialize(eng::Fields& fields) override;

  private:
    // N from the field, which it then empties; nothing (and the field as it was) when the field holds
    // no number.
    std::optional<eng::BigInteger> TakeNumber();
};
