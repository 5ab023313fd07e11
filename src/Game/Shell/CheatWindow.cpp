/*
 * Turns the text of one input field into a number and applies it to balances or the tutorial. The
 * handlers share a pattern: find the live root or data set, call TakeNumber, then act. That order
 * matters because TakeNumber empties the field, so a press that comes too early leaves the typed
 * number in place. Sums are made in BigInteger and narrowed to 32 bits only at the end, where the
 * balance needs it.
 */
#include "Game/Shell/CheatWindow.h"

#include <string>
#include <string_view>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "engine/assets/Fields.h"
#include "engine/core/Int32.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"

namespace {

// Plain comparisons do not depend on the locale and accept negative char values, unlike
// std::isspace.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// An optional sign, then decimal digits; spaces around it are allowed.
std::optional<eng::BigInteger> ParseNumber(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // BigInteger reads a '-' itself; a '+' must be followed by a digit ("+-5" is no number).
    if (text.size() > 1 && text.front() == '+' && text[1] >= '0' && text[1] <= '9') text.remove_prefix(1);
    // Text made only of spaces arrives here empty.
    return eng::BigInteger::Parse(text);
}

// Both range tests must come before the dereference, which does not check that ToInt32 gave a
// value. For example, 3000000000 becomes 2147483647.
int32_t ClampToInt32(const eng::BigInteger& value) {
    if (value > eng::BigInteger(eng::Int32::kMax)) return eng::Int32::kMax;
    if (value < eng::BigInteger(eng::Int32::kMin)) return eng::Int32::kMin;
    return *value.ToInt32();
}

// The current data set of the live root; null (with a warning) before the save has been read.
IUserDataMode* CurrentMode(std::string_view button) {
    // Both the root and its data set can be absent, and either case gives the same warning and a
    // null result.
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = root ? root->UserData().CurMode() : nullptr;
    if (!mode) eng::Log::Warningf("Cheat {}: the save is not loaded yet; nothing changed", button);
    return mode;
}

}  // namespace

std::optional<eng::BigInteger> CheatWindow::TakeNumber() {
    eng::ui::InputField* field = inputField.Get();
    if (!field || field->GetText().empty()) return std::nullopt;
    std::optional<eng::BigInteger> number = ParseNumber(field->GetText());
    // Cleared only after a successful parse, so a mistyped number stays visible.
    if (number) field->SetText("");
    return number;
}

void CheatWindow::SetMoney() {
    IUserDataMode* mode = CurrentMode("money");
    if (!mode) return;
    const std::optional<eng::BigInteger> n = TakeNumber();
    if (!n) return;
    UserDataSystem& data = GameRoot::GetInstance()->UserData();
    // Balance and mirror each add N to their own value, so a gap between them remains: 100 and 90
    // with N = 5 become 105 and 95.
    mode->GetMoney().SetValue(mode->GetMoney().Value() + *n);
    data.HUDMoney.SetValue(data.HUDMoney.Value() + *n);
}

void CheatWindow::SetEnergeyMoney() {
    IUserDataMode* mode = CurrentMode("energy money");
    if (!mode) return;
    const std::optional<eng::BigInteger> n = TakeNumber();
    if (!n) return;
    UserDataSystem& data = GameRoot::GetInstance()->UserData();
    mode->GetEnergyMoney().SetValue(mode->GetEnergyMoney().Value() + *n);
    data.HudEnergyMoney.SetValue(data.HudEnergyMoney.Value() + *n);
}

void CheatWindow::SetCash() {
    // Cash belongs to UserDataSystem itself, not to the current data set, so only the root is
    // needed.
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    const std::optional<eng::BigInteger> n = TakeNumber();
    if (!n) return;
    UserDataSystem& data = root->UserData();
    const eng::BigInteger max(eng::Int32::kMax);
    // The first test matters when cash is negative: with N = 2147483650 and cash -10 the sum still
    // fits, yet the cap applies because N alone is too large.
    if (*n > max || *n + data.Cash.Value() > max) {
        data.Cash.SetValue(eng::Int32::kMax);
        data.HUDCash.SetValue(eng::Int32::kMax);
        return;
    }
    data.Cash.SetValue(ClampToInt32(*n + data.Cash.Value()));
    // The mirror is clamped on its own sum, which may reach a limit when the cash does not.
    data.HUDCash.SetValue(ClampToInt32(*n + data.HUDCash.Value()));
}

void CheatWindow::SetTicket() {
    IUserDataMode* mode = CurrentMode("ticket");
    if (!mode) return;
    const std::optional<eng::BigInteger> n = TakeNumber();
    if (!n) return;
    mode->GetGachaCoin().SetValue(ClampToInt32(*n + mode->GetGachaCoin().Value()));
}

void CheatWindow::SetStartTutorial() {
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    const std::optional<eng::BigInteger> n = TakeNumber();
    if (!n) return;
    root->TutorialSystem().StartTutorial(n->ToString(), false);
}

void CheatWindow::AddHeroUnit() {
    TakeNumber();
}

void CheatWindow::OnClick_Hide() {
    // Goes through the root, because hiding only this panel would leave the console's popup open.
    if (GameRoot* root = GameRoot::GetInstance()) root->SetCheatWindow(false);
}

void CheatWindow::Serialize(eng::Fields& fields) {
    fields.Field("inputField", inputField);
}
