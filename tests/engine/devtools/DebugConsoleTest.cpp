// The in-game debug console: what it lists (levels, colours, bound, threads), how it shows and hides (its
// buttons, its key), and that it sits over every other canvas. Headless: rows are read back from the
// console's own UI tree.
#include "engine/devtools/DebugConsole.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <thread>
#include <vector>

#include "../ui/UITestKit.h"
#include "engine/core/Log.h"
#include "engine/devtools/ConsoleCommands.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/ScopedEnv.h"

namespace ui_test {
namespace {

using eng::ConsoleLine;
using eng::Log;
using eng::LogLevel;
using eng::LogRing;
using eng::devtools::DebugConsole;

// One visible line as the UI shows it, copied out so that later frames cannot change what a test
// compares.
struct Row {
    std::string text;
    eng::Color color;
};

// Gives each test its own freshly spawned, still hidden console on top of the UI harness, and
// reads it back through its object tree by path, so the names in those paths must match the tree
// the console builds.
class DebugConsoleTest : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The base set-up has to run first, since the console is spawned into the scene world it
        // prepares.
        console_ = DebugConsole::Spawn();
    }

    // Callers dereference the result directly, except Rows, which checks for null; a renamed part
    // of the console therefore shows up as a crash in those tests.
    eng::Transform* Part(const char* path) { return console_->GetTransform().Find(path); }

    // The visible rows, top to bottom, that contain `tag` (the engine may log lines of its own).
    std::vector<Row> Rows(const std::string& tag = "") {
        // An empty tag matches every row, because searching for an empty string succeeds at
        // position 0.
        std::vector<Row> rows;
        eng::Transform* content = Part("Popup/Panel/List/Content");
        if (!content) return rows;
        for (auto& child : content->GetSceneObject().Children()) {
            // Row objects that are not in use stay in the tree but inactive, so they must be
            // skipped or their old text would be counted.
            if (!child->ActiveSelf()) continue;
            auto* text = child->GetComponent<ui::Text>();
            if (text && text->GetText().find(tag) != std::string::npos)
                rows.push_back({text->GetText(), text->GetColor()});
        }
        return rows;
    }

    // Gives a point in screen coordinates for tapping, computed from the current layout.
    Vec2 CenterOf(const char* path) { return h.ScreenCentre(Part(path)->GetSceneObject()); }

    DebugConsole* console_ = nullptr;
};

TEST_F(DebugConsoleTest, ListsEachLevelInItsColourNewestAtTheBottom) {
    console_->Show();
    Log::Info("[t] stock counted");
    Log::Warning("[t] shelf nearly empty");
    Log::Error("[t] save failed");
    // Show has already been called, so this proves that logging alone does not touch the list;
    // only the console's update in the next frame does.
    EXPECT_TRUE(Rows("[t]").empty()) << "lines enter the list at the console's next update";
    h.RunFrames(1);

    const std::vector<Row> rows = Rows("[t]");
    ASSERT_EQ(rows.size(), 3u);
    const LogLevel levels[] = {LogLevel::Log, LogLevel::Warning, LogLevel::Error};
    const char* texts[] = {"[t] stock counted", "[t] shelf nearly empty", "[t] save failed"};
    // Rows come back in child order, oldest first, so index i matches the order of the log calls
    // above.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].text, texts[i]);
        EXPECT_EQ(rows[i].color, DebugConsole::ColorOf(levels[i])) << texts[i];
    }
    // Plain lines are neutral light grey, warnings yellow, errors red.
    const eng::Color log = DebugConsole::ColorOf(LogLevel::Log),
                     warning = DebugConsole::ColorOf(LogLevel::Warning),
                     error = DebugConsole::ColorOf(LogLevel::Error);
    // The bounds pin down the hue rather than exact values, leaving room to adjust the shades:
    // equal channels for grey, strong red and green for yellow, strong red alone for red.
    EXPECT_TRUE(log.r == log.g && log.g == log.b && log.r >= 0.7f);
    EXPECT_TRUE(warning.r > 0.8f && warning.g > 0.7f && warning.b < 0.4f);
    EXPECT_TRUE(error.r > 0.8f && error.g < 0.5f && error.b < 0.5f);

    // Markup in a line is shown as written.
    Log::Info("[t] <color=#FF0000>tag</color>");
    h.RunFrames(1);
    EXPECT_EQ(Rows("[t]").back().text, "[t] <color=#FF0000>tag</color>");
}

struct RingCase {
    size_t capacity;
    int pushes;
};

// The cases cover a ring that is partly filled, exactly full, and wrapped once or several times,
// down to a capacity of one.
TEST(DebugConsoleRing, KeepsTheNewestLinesOldestFirst) {
    const RingCase cases[] = {{1, 1}, {1, 4}, {3, 2}, {3, 3}, {3, 7}, {4, 9}};
    for (const RingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << ", " << c.pushes << " lines");
        LogRing ring(c.capacity);
        for (int i = 1; i <= c.pushes; ++i) {
            std::string text = "line " + std::to_string(i);
            // Odd numbers are warnings and even ones errors, so a level that came adrift from its
            // text would be noticed.
            ring.Push(i % 2 ? LogLevel::Warning : LogLevel::Error, text);
        }
        const size_t kept = std::min<size_t>(c.capacity, static_cast<size_t>(c.pushes));
        ASSERT_EQ(ring.Count(), kept);
        const int first = c.pushes - static_cast<int>(kept) + 1;
        for (size_t i = 0; i < kept; ++i) {
            const int n = first + static_cast<int>(i);
            EXPECT_EQ(ring.At(i).text, "line " + std::to_string(n));
            EXPECT_EQ(ring.At(i).level, n % 2 ? LogLevel::Warning : LogLevel::Error);
        }
    }
}

TEST(DebugConsoleRing, ShrinkingKeepsTheNewestAndClearEmpties) {
    LogRing ring(5);
    for (int i = 1; i <= 7; ++i) {  // wrapped: slots hold 6 7 3 4 5
        std::string text = std::to_string(i);
        ring.Push(LogLevel::Log, text);
    }
    // The five kept lines are 3 to 7; shrinking must go by age and not by slot, which here leaves
    // 6 and 7.
    ring.SetCapacity(2);
    ASSERT_EQ(ring.Count(), 2u);
    EXPECT_EQ(ring.At(0).text, "6");
    EXPECT_EQ(ring.At(1).text, "7");
    std::string eight = "8";
    // The ring is full at its new capacity of 2, so this push drops 6.
    ring.Push(LogLevel::Log, eight);
    EXPECT_EQ(ring.At(0).text, "7");
    EXPECT_EQ(ring.At(1).text, "8");
    ring.Clear();
    EXPECT_EQ(ring.Count(), 0u);
    std::string nine = "9";
    // A cleared ring must accept lines again and start from index 0.
    ring.Push(LogLevel::Error, nine);
    ASSERT_EQ(ring.Count(), 1u);
    EXPECT_EQ(ring.At(0).text, "9");
}

TEST_F(DebugConsoleTest, TheListIsBoundedByItsCapacityAndClearEmptiesIt) {
    console_->SetCapacity(3);
    console_->Show();
    h.RunFrames(1);
    // Removes whatever the engine itself has logged so far, so the counts and the untagged Rows()
    // below see only this test's lines.
    console_->Clear();
    for (int i = 1; i <= 5; ++i) Log::Infof("[t] line {}", i);
    h.RunFrames(1);
    ASSERT_EQ(console_->LineCount(), 3u);
    std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 3u) << "rows past the list are hidden";
    // Five lines into a capacity of 3 drop the first two, so row i holds line i + 3.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[i].text, "[t] line " + std::to_string(i + 3));

    console_->Clear();
    EXPECT_EQ(console_->LineCount(), 0u);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(DebugConsoleTest, ShowsHidesTogglesAndClosesFromItsButton) {
    EXPECT_FALSE(console_->IsShown()) << "hidden until shown";
    // Screen y grows upwards: on a screen 1920 high the upper 55 % begins at y = 864, so 1500 lies
    // well inside it.
    const Vec2 listPoint = {540, 1500};  // inside the default area (upper 55 % of the screen)
    EXPECT_TRUE(HitNames(listPoint).empty());

    Log::Info("[t] logged while hidden");
    h.RunFrames(1);
    console_->Show();
    EXPECT_TRUE(console_->IsShown());
    // No frame runs between Show and this check, so showing must fill the rows itself.
    EXPECT_EQ(Rows("[t]").size(), 1u) << "lines logged while hidden are listed when shown";
    EXPECT_FALSE(HitNames(listPoint).empty());

    // Read while the console is shown, so the point reflects the button's place on screen.
    const Vec2 close = CenterOf("Popup/Panel/Close");
    h.Tap(close);
    EXPECT_FALSE(console_->IsShown());
    // Hiding must also stop the console from catching touches, or it would block the game beneath.
    EXPECT_TRUE(HitNames(listPoint).empty());

    console_->Toggle();
    EXPECT_TRUE(console_->IsShown());
    h.Tap(CenterOf("Popup/Panel/Clear"));
    EXPECT_EQ(console_->LineCount(), 0u);
    EXPECT_TRUE(console_->IsShown());
    console_->Toggle();
    EXPECT_FALSE(console_->IsShown());
    // Hiding a console that is already hidden must leave it hidden, not toggle it.
    console_->Hide();
    EXPECT_FALSE(console_->IsShown());
}

TEST_F(DebugConsoleTest, SitsAboveEveryOtherCanvasAndFollowsNewSortingLayers) {
    // A demanding rival: a canvas on the Top layer with a high order, whose image covers the whole
    // 1080 by 1920 screen.
    SceneObject* game = MakeCanvas("GamePopup", "Top", 30000);
    MakeImage("Cover", game, {540, 960}, {1080, 1920});
    console_->Show();
    h.RunFrames(1);

    const std::vector<std::string> over = HitNames({540, 1500});
    ASSERT_FALSE(over.empty());
    EXPECT_EQ(over.front(), "List") << "the console is the topmost target where it lies";
    // A y of 300 is under the console's lower edge at 864, so the touch must fall through.
    const std::vector<std::string> below = HitNames({540, 300});
    ASSERT_FALSE(below.empty());
    EXPECT_EQ(below.front(), "Cover") << "below its area the game's canvas still takes touches";

    // Layers loaded after the console was built: it moves to the new top-most one.
    std::string error;
    // Overlay is added after Top, making it the new highest layer.
    ASSERT_TRUE(eng::LayersFile::Apply(
        nlohmann::json::parse(R"({"sortingLayers": ["Default", "Page", "Popup", "Top", "Overlay"]})"),
        "layers.json", &error))
        << error;
    // The console picks up the changed layers during a frame, not at the moment they are applied.
    h.RunFrames(1);
    auto* canvas = Part("Popup")->GetSceneObject().GetComponent<ui::Canvas>();
    EXPECT_EQ(canvas->SortingLayerName(), "Overlay");
    EXPECT_EQ(canvas->SortingOrder(), DebugConsole::kSortingOrder);
}

TEST_F(DebugConsoleTest, ACommandTypedUnderTheListRunsWithReturn) {
    int runs = 0;
    // Held until the end of the test, so that the command exists for each line typed below.
    eng::devtools::ConsoleCommands::Registration probe =
        eng::devtools::ConsoleCommands::Add("probe", "counts runs", [&] { ++runs; });
    console_->Show();
    h.RunFrames(1);
    auto* field = Part("Popup/Panel/Command")->GetSceneObject().GetComponent<ui::InputField>();
    ASSERT_NE(field, nullptr);
    // The command line lies below the list, inside the panel.
    const auto line =
        Part("Popup/Panel/Command")->GetSceneObject().GetComponent<ui::RectTransform>()->WorldCorners();
    const auto list =
        Part("Popup/Panel/List")->GetSceneObject().GetComponent<ui::RectTransform>()->WorldCorners();
    // Corner 0 is at the bottom and corner 1 at the top, so this compares the top of the command
    // line with the bottom of the list.
    EXPECT_LE(line[1].y, list[0].y);
    // 1920 * 0.45 = 864 is the lower edge of the default area; the command line has to stay above
    // it.
    EXPECT_GT(line[0].y, 1920.f * 0.45f);

    h.Tap(CenterOf("Popup/Panel/Command"));
    ASSERT_TRUE(field->IsEditing());
    // Text and keys go to the field being edited, hence the tap and the IsEditing check first.
    Events().InjectText("probe");
    Events().InjectKey(ui::EditKey::Return);
    h.RunFrames(2);  // the echo is listed at the console's next update
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(field->GetText(), "") << "emptied for the next command";
    EXPECT_EQ(Rows("> probe").size(), 1u) << "the line is echoed to the list";

    // Leaving the field with Escape sends nothing; the text stays to finish later.
    h.Tap(CenterOf("Popup/Panel/Command"));
    Events().InjectText("probe");
    Events().InjectKey(ui::EditKey::Escape);
    h.RunFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(field->GetText(), "probe");

    // An unknown command is echoed and answered with a warning.
    h.Tap(CenterOf("Popup/Panel/Command"));
    // Five backspaces remove the five letters of "probe" that Escape left behind; otherwise the
    // new text would join onto it.
    for (int i = 0; i < 5; ++i) Events().InjectKey(ui::EditKey::Backspace);
    Events().InjectText("nosuch");
    Events().InjectKey(ui::EditKey::Return);
    h.RunFrames(2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Rows("> nosuch").size(), 1u);
    const std::vector<Row> answer = Rows("Unknown command 'nosuch'");
    // The warning reaches the list through the log like any other line, so it carries the warning
    // colour.
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].color, DebugConsole::ColorOf(LogLevel::Warning));
}

TEST_F(DebugConsoleTest, ALineLoggedOnAnotherThreadAppearsAfterAFrame) {
    console_->Show();
    h.RunFrames(1);
    std::thread worker([] { Log::Warning("[t] from the worker"); });
    // Joining first guarantees the line has been logged, so the empty list below can only mean it
    // is waiting for the console's update.
    worker.join();
    EXPECT_TRUE(Rows("[t]").empty());
    h.RunFrames(1);
    const std::vector<Row> rows = Rows("[t]");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, "[t] from the worker");
    EXPECT_EQ(rows[0].color, DebugConsole::ColorOf(LogLevel::Warning));
}

TEST_F(DebugConsoleTest, ScrollsWithTheNewestLineUntilTheUserScrollsAway) {
    console_->Show();
    // Enough lines to overflow the visible list; otherwise there would be nothing to scroll.
    for (int i = 0; i < 80; ++i) Log::Infof("[t] line {}", i);
    h.RunFrames(2);
    auto* scroll = Part("Popup/Panel/List")->GetSceneObject().GetComponent<ui::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.f, 1e-3f) << "at the bottom";

    // The newest row is inside the visible list.
    auto rowBottom = [&](size_t fromEnd) {
        auto& children = Part("Popup/Panel/List/Content")->GetSceneObject().Children();
        size_t active = 0;
        // Each bool adds 0 or 1, so this counts the active rows.
        for (auto& c : children) active += c->ActiveSelf();
        auto corners = children[active - 1 - fromEnd]->GetComponent<ui::RectTransform>()->WorldCorners();
        return corners[0].y;
    };
    auto list = Part("Popup/Panel/List")->GetSceneObject().GetComponent<ui::RectTransform>()->WorldCorners();
    // The one unit of slack allows for rounding in the layout.
    EXPECT_GE(rowBottom(0), list[0].y - 1.f);
    EXPECT_LE(rowBottom(0), list[1].y);

    // Dragging the list down shows older lines, and new ones no longer pull the view back.
    h.Drag({540, 1700}, {540, 1300});
    const float awayFromBottom = scroll->VerticalNormalizedPosition();
    // Position 0 is the bottom, so any clearly positive value means the view has left the newest
    // line.
    EXPECT_GT(awayFromBottom, 0.01f);
    Log::Info("[t] one more");
    h.RunFrames(1);
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 0.01f);

    // Back at the bottom it follows again.
    scroll->StopMovement();  // the drag's fling
    // The fling has to be stopped before this, or its remaining speed would carry the view away
    // from the bottom again in the next frame.
    scroll->SetVerticalNormalizedPosition(0.f);
    Log::Info("[t] and another");
    h.RunFrames(1);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.f, 1e-3f);
    EXPECT_EQ(Rows("[t]").back().text, "[t] and another");
}

// The keyboard as SDL delivers it (pushed events, pumped by the platform, latched by the input system).
class KeyboardRig {
  public:
    // Opens the platform without a window and joins it to the given engine. A failure leaves
    // opened false, so a test must check that before pressing keys.
    explicit KeyboardRig(eng::Engine& engine) : engine_(engine) {
        std::string error;
        opened = platform_.Open({.window = false}, &error);
        if (!opened) return;
        // The input system is attached to the platform before either becomes an engine module, so
        // no frame runs with the two unconnected.
        input_.Attach(platform_);
        engine_.AddModule(&platform_);
        engine_.AddModule(&input_);
    }
    // The engine was given the addresses of two members, so both must be taken out before those
    // members are destroyed. The input system goes first, the reverse of the order they were
    // added.
    ~KeyboardRig() {
        engine_.RemoveModule(&input_);
        engine_.RemoveModule(&platform_);
    }
    // Queues the press and the release together, so both are waiting when the next frame pumps
    // events; a console that only looked at whether the key is still down would miss the press.
    static void Press(SDL_Scancode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = key;
        e.key.keysym.sym = SDL_GetKeyFromScancode(key);
        SDL_PushEvent(&e);
        // The same event is reused for the release; only its type and state change, while the key
        // stays the same.
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    bool opened = false;

  private:
    // Declared ahead of platform_, so the dummy video driver is chosen before the platform is
    // built and opened, and outlives it on destruction.
    testing_support::ScopedEnv driver_{"SDL_VIDEODRIVER", "dummy"};
    // A reference, so the engine must outlive the rig; in the test below it belongs to the
    // fixture's harness, which does.
    eng::Engine& engine_;
    eng::SdlPlatform platform_;
    eng::input::InputSystem input_;
};

TEST_F(DebugConsoleTest, ItsKeyOpensAndClosesIt) {
    KeyboardRig keyboard(h.GetEngine());
    ASSERT_TRUE(keyboard.opened);
    const Vec2 listPoint = {540, 1500};  // inside the default area

    KeyboardRig::Press(DebugConsole::kToggleKey);
    h.RunFrames(1);
    EXPECT_TRUE(console_->IsShown());
    EXPECT_FALSE(HitNames(listPoint).empty()) << "shown over the game where it lies";
    // The extra frames would reveal a press that was handled again in a later frame.
    h.RunFrames(2);
    EXPECT_TRUE(console_->IsShown()) << "one press, one toggle";

    // A repeat arrives while a key is held down; reacting to it would make the console flicker
    // open and shut.
    KeyboardRig::Press(DebugConsole::kToggleKey, true);
    KeyboardRig::Press(SDL_SCANCODE_F2);
    KeyboardRig::Press(SDL_SCANCODE_GRAVE);
    h.RunFrames(2);
    EXPECT_TRUE(console_->IsShown()) << "a key repeat or another key changes nothing";

    KeyboardRig::Press(DebugConsole::kToggleKey);
    h.RunFrames(1);
    EXPECT_FALSE(console_->IsShown());
    EXPECT_TRUE(HitNames(listPoint).empty());
}

}  // namespace
}  // namespace ui_test
