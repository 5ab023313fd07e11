// The developer cheat panel on the real game: the console's "cheat" command opens it, its hide button
// closes it with the console, and each of its buttons reads the number field by the panel's rules (empty
// or no number: nothing, the text stays; a number: the field empties and the button acts). Buttons are
// pressed as a developer does, by taps on the panel, so the template's wiring is tested too. Last, the
// panel drawn headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Game/Shell/CheatWindow.h"
#include "Game/Shell/RenderedGameTest.h"
#include "Game/Shell/ShellTestKit.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "engine/core/BigInteger.h"
#include "engine/core/Int32.h"
#include "engine/devtools/ConsoleCommands.h"
#include "engine/gfx/GfxTestSupport.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/InputField.h"

namespace {

using eng::BigInteger;
using eng::devtools::ConsoleCommands;
using shell_test::Game;

constexpr const char* kFortyDigits = "1234567890123456789012345678901234567890";

// The console object's popup is shown (the console builds it hidden under its own object).
bool ConsoleShown(const GameRoot& root) {
    const eng::SceneObject* console = root.DebugConsoleObj.Get();
    if (!console || !console->ActiveInHierarchy()) return false;
    const eng::Transform* popup = console->GetTransform().Find("Popup");
    return popup && popup->GetSceneObject().ActiveInHierarchy();
}

// Every balance the panel can move, with the HUD mirrors.
struct Balances {
    BigInteger money, hudMoney, energy, hudEnergy;
    int32_t cash = 0, hudCash = 0, tickets = 0;
    bool operator==(const Balances&) const = default;
};
void PrintTo(const Balances& b, std::ostream* out) {
    *out << "{money " << b.money << ", hud " << b.hudMoney << ", energy " << b.energy << ", hud "
         << b.hudEnergy << ", cash " << b.cash << ", hud " << b.hudCash << ", tickets " << b.tickets << "}";
}

class CheatPanel : public testing::Test {
  protected:
    void SetUp() override {
        game.H().Input();  // the executable's input module, there before the game starts
        ASSERT_TRUE(game.BootToStage());
        // A player past the first play (no drag hint over the panel), and no loading cover taking taps.
        game.Data().AddRecordCount(Config::RecordCountKeys::Navi_Start, 1);
        ASSERT_TRUE(game.H().RunUntil([&] { return !game.CoverUp(); }, 400));
        ASSERT_FALSE(game.Root()->CheatWindow->ActiveSelf()) << "nothing in the game opens the panel";
        ASSERT_FALSE(ConsoleShown(*game.Root()));
        ASSERT_TRUE(ConsoleCommands::Run(GameRoot::kCheatCommand));
        game.H().RunFrames(1);
        panel = game.Root()->CheatWindow->GetComponent<CheatWindow>();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->inputField.Get(), nullptr);
    }

    eng::ui::InputField& Field() { return *panel->inputField.Get(); }
    void Press(const std::string& button) {
        eng::Transform* part = game.Root()->CheatWindow->GetTransform().Find("Panel/" + button);
        ASSERT_NE(part, nullptr) << button;
        game.H().Tap(part->GetSceneObject());
    }

    // Distinct start values, mirrors apart from their balances, so that each move shows where it went.
    void SetBalances(const Balances& b) {
        IUserDataMode& mode = game.Mode();
        mode.GetMoney().SetValue(b.money);
        game.Data().HUDMoney.SetValue(b.hudMoney);
        mode.GetEnergyMoney().SetValue(b.energy);
        game.Data().HudEnergyMoney.SetValue(b.hudEnergy);
        game.Data().Cash.SetValue(b.cash);
        game.Data().HUDCash.SetValue(b.hudCash);
        mode.GetGachaCoin().SetValue(b.tickets);
    }
    Balances Now() {
        IUserDataMode& mode = game.Mode();
        return {mode.GetMoney().Value(),       game.Data().HUDMoney.Value(),
                mode.GetEnergyMoney().Value(), game.Data().HudEnergyMoney.Value(),
                game.Data().Cash.Value(),      game.Data().HUDCash.Value(),
                mode.GetGachaCoin().Value()};
    }

    std::optional<Game> booted{std::in_place};
    Game& game = *booted;  // the player's game; a test may end it to start the same player again
    CheatWindow* panel = nullptr;
};

TEST_F(CheatPanel, TheConsoleCommandOpensItWithTheConsoleAndHideClosesBoth) {
    EXPECT_TRUE(game.Root()->CheatWindow->ActiveInHierarchy());
    EXPECT_TRUE(ConsoleShown(*game.Root())) << "the console's popup comes with the panel";

    Press("Hide");
    EXPECT_FALSE(game.Root()->CheatWindow->ActiveSelf());
    EXPECT_FALSE(ConsoleShown(*game.Root()));

    // Typed again, it opens again (the command outlives a hide).
    EXPECT_TRUE(ConsoleCommands::Run("cheat"));
    EXPECT_TRUE(game.Root()->CheatWindow->ActiveSelf());
    EXPECT_TRUE(ConsoleShown(*game.Root()));
}

TEST_F(CheatPanel, EachButtonReadsTheFieldByTheSameRules) {
    const Balances start{1000, 900, 10, 8, 5, 4, 3};
    struct Input {
        const char* text;
        const char* number;  // what the text reads as; null: no number, the text stays
    };
    const Input inputs[] = {
        {"", nullptr},
        {"abc", nullptr},
        {"12a", nullptr},
        {"+-5", nullptr},
        {"1 000", nullptr},
        {"-", nullptr},
        {"+5", "5"},
        {"-50", "-50"},
        {"007", "7"},
        {"2147483647", "2147483647"},
        {kFortyDigits, kFortyDigits},
        {" 5", "5"},  // spaces around a number are ignored
    };
    const std::vector<std::string> buttons{"Money", "Energy", "Cash", "Tickets", "Tutorial", "HeroUnit"};
    const BigInteger max(eng::Int32::kMax), min(eng::Int32::kMin);
    auto clamp32 = [&](const BigInteger& v) { return *std::clamp(v, min, max).ToInt32(); };

    for (const Input& input : inputs) {
        const std::optional<BigInteger> n =
            input.number ? BigInteger::Parse(input.number) : std::optional<BigInteger>();
        for (const std::string& button : buttons) {
            SCOPED_TRACE("'" + std::string(input.text) + "' with " + button);
            SetBalances(start);
            const size_t tutorialsBefore = game.Data().Tutorial.Count();
            const std::string activeBefore = game.Root()->TutorialSystem().ActiveTutorialKey;
            // A key started before (" 5" after "+5") is not started again.
            const std::string tutorial = n && button == "Tutorial" ? n->ToString() : "";
            const bool startsTutorial = !tutorial.empty() && !game.Data().Tutorial.Contains(tutorial);
            Field().SetText(input.text);
            Press(button);

            Balances expected = start;
            if (n && button == "Money") {
                expected.money += *n;
                expected.hudMoney += *n;
            } else if (n && button == "Energy") {
                expected.energy += *n;
                expected.hudEnergy += *n;
            } else if (n && button == "Cash") {
                const bool capped = *n > max || *n + start.cash > max;
                expected.cash = capped ? eng::Int32::kMax : clamp32(*n + start.cash);
                expected.hudCash = capped ? eng::Int32::kMax : clamp32(*n + start.hudCash);
            } else if (n && button == "Tickets") {
                expected.tickets = clamp32(*n + start.tickets);
            }
            EXPECT_EQ(Field().GetText(), n ? "" : input.text);
            EXPECT_EQ(Now(), expected);
            EXPECT_EQ(game.Data().Tutorial.Count(), tutorialsBefore + (startsTutorial ? 1 : 0));
            EXPECT_EQ(game.Root()->TutorialSystem().ActiveTutorialKey,
                      startsTutorial ? tutorial : activeBefore);
            if (!tutorial.empty()) {
                EXPECT_TRUE(game.Data().Tutorial.Contains(tutorial));
            }
        }
    }
}

// The cases a developer meets most, with their values written out.
TEST_F(CheatPanel, LowersMoneyCapsCashAndClampsTickets) {
    SetBalances({1000, 1000, 0, 0, 5, 5, 7});
    Field().SetText("-50");
    Press("Money");
    EXPECT_EQ(game.Mode().GetMoney().Value(), BigInteger(950));
    EXPECT_EQ(game.Data().HUDMoney.Value(), BigInteger(950)) << "the HUD follows at once";

    Field().SetText("2147483647");
    Press("Cash");
    EXPECT_EQ(game.Data().Cash.Value(), 2147483647);
    EXPECT_EQ(game.Data().HUDCash.Value(), 2147483647);
    Field().SetText("-2147483647");
    Press("Cash");
    EXPECT_EQ(game.Data().Cash.Value(), 0);
    Field().SetText("-5");
    Press("Cash");
    EXPECT_EQ(game.Data().Cash.Value(), -5) << "a cheat may take cash below 0, like a payment";

    Field().SetText("2147483646");
    Press("Tickets");
    EXPECT_EQ(game.Mode().GetGachaCoin().Value(), 2147483647) << "7 + 2147483646 stops at the 32-bit top";
    Field().SetText("-99999999999");
    Press("Tickets");
    EXPECT_EQ(game.Mode().GetGachaCoin().Value(), eng::Int32::kMin);
}

TEST_F(CheatPanel, TheTutorialButtonSavesTheKeyWithoutLeadingZerosOnce) {
    Field().SetText("007");
    Press("Tutorial");
    EXPECT_EQ(game.Root()->TutorialSystem().ActiveTutorialKey, "7");
    EXPECT_TRUE(game.Data().Tutorial.Contains("7"));
    EXPECT_FALSE(game.Data().Tutorial.Contains("007"));

    // Started once per save: the same key again adds nothing.
    const size_t keys = game.Data().Tutorial.Count();
    Field().SetText("7");
    Press("Tutorial");
    EXPECT_EQ(game.Data().Tutorial.Count(), keys);
    EXPECT_EQ(Field().GetText(), "");

    // The start requested a save: the key is in the file a moment later.
    game.H().RunSeconds(0.5);
    const std::vector<uint8_t> saved = game.SaveBytes();
    booted.reset();
    Game again({.save = saved});
    ASSERT_TRUE(again.BootToStage());
    EXPECT_TRUE(again.Data().Tutorial.Contains("7"));
}

}  // namespace

namespace {

// What a developer sees: the panel over the lower part of the game under the console, drawn headless and
// kept as cheat_panel.png (in OTTER_SCREENSHOT_DIR when set).
class CheatPanelLook : public camera_test::RenderedGameTest {};

TEST_F(CheatPanelLook, ACreamPanelWithAWhiteFieldAndColouredButtonsUnderTheConsole) {
    ASSERT_TRUE(ConsoleCommands::Run(GameRoot::kCheatCommand));
    CheatWindow* panel = game->game.Root()->CheatWindow->GetComponent<CheatWindow>();
    panel->inputField->SetText("1000");
    game->H().RunFrames(2);
    renderer.OnRender();
    eng::gfx::Image frame;
    std::string error;
    ASSERT_TRUE(renderer.ReadFrame(frame, &error)) << error;
    EXPECT_FALSE(game->H().Screenshot("cheat_panel").empty());

    // Logical points (y up): the panel's cream between the field and the buttons, the empty end of the
    // field, the money button above its icon, and the console's dark list.
    auto at = [&](eng::Vec2 p) {
        const uint32_t rgba = gfx_test::PixelAtScreen(frame, static_cast<int>(p.x * kOutputPerLogical),
                                                      static_cast<int>(p.y * kOutputPerLogical));
        return Rgb{static_cast<int>((rgba >> 24) & 0xFF), static_cast<int>((rgba >> 16) & 0xFF),
                   static_cast<int>((rgba >> 8) & 0xFF)};
    };
    const Rgb cream = at({540.f, 536.f}), field = at({960.f, 618.f}), money = at({210.f, 495.f}),
              console = at({540.f, 1400.f});
    EXPECT_GT(cream.r, 220);
    EXPECT_GT(cream.r, cream.b + 15) << "warm, not grey";
    EXPECT_GT(field.r + field.g + field.b, 3 * 245) << "white";
    EXPECT_GT(money.r, 200);
    EXPECT_LT(money.b, 120) << "orange";
    EXPECT_LT(console.r + console.g + console.b, 3 * 60) << "dark";
}

}  // namespace
