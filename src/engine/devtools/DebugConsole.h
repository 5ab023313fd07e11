#pragma once
// eng::devtools::DebugConsole: the in-game log viewer. A popup over everything (its own screen canvas on the
// top-most sorting layer at the highest order) listing the newest log lines, newest at the bottom,
// scrollable by dragging, coloured by level, with Clear and close buttons and a command line under the
// list: a line typed there and sent with Return is echoed to the log ("> cheat") and run through
// ConsoleCommands, the list of named commands that the game fills. Built from code, so it works in any
// scene; hidden until shown. Its key (F1, kToggleKey) shows and hides it; the executable spawns one in
// window runs.
//
// Lines reach it through a log sink from any thread; they are queued and enter the list on the frame
// thread at the console's next Update. While hidden the list is kept but not laid out.
//
//     DebugConsole* console = eng::devtools::DebugConsole::Spawn();   // persistent object, hidden
//     console->Show();
//
// Template: {"type": "DebugConsole", "capacity": 300, "screenAreaMin": [0, 0.45], "screenAreaMax": [1, 1]}
#include <SDL_scancode.h>

#include <cstddef>
#include <string_view>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/platform/LogInbox.h"
#include "engine/platform/LogRing.h"

namespace eng::ui {
class Canvas;
class InputField;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace eng::ui

namespace eng::devtools {

class DebugConsole final : public Component {
  public:
    static constexpr size_t kDefaultCapacity = 300;  // lines kept
    static constexpr size_t kMaxCapacity = 5000;
    static constexpr int kSortingOrder = 32767;  // the highest canvas order: over every other overlay
    // Shows or hides it when pressed. A function key: it types nothing into a focused input field, and
    // the game binds no key.
    static constexpr SDL_Scancode kToggleKey = SDL_SCANCODE_F1;

    DebugConsole();
    ~DebugConsole() override;

    // A console on a new object that survives scene loads ("DebugConsole"), hidden.
    static DebugConsole* Spawn(size_t capacity = kDefaultCapacity);

    void Show();
    void Hide();
    void Toggle();
    bool IsShown() const;
    // Forgets every line, queued ones included.
    void Clear();
    // What the command line does with a line sent with Return: empties the field, echoes the line to the
    // log and runs it (ConsoleCommands::Run). A blank line only empties the field.
    void RunCommand(std::string_view line);

    // Lines kept, 1..kMaxCapacity; lowering it drops the oldest.
    size_t Capacity() const { return ring_.Capacity(); }
    void SetCapacity(size_t lines);
    // Lines in the list as of the last Update, 0 = oldest.
    size_t LineCount() const { return ring_.Count(); }
    const ConsoleLine& Line(size_t index) const { return ring_.At(index); }

    // Where the popup sits, as fractions (0..1) of the screen, bottom-left to top-right. The default
    // (0, 0.45)..(1, 1) leaves the lower part free for developer panels shown with it.
    void SetScreenArea(Vec2 anchorMin, Vec2 anchorMax);

    // Text colour of each level: log light grey, warning yellow, error red.
    static Color ColorOf(LogLevel level);

    void Serialize(Fields& fields) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Build();
    void BuildCommandLine(SceneObject& panelObject);
    // Makes the rows show the ring (newest at the bottom) and keeps the view on the newest line unless
    // the user scrolled away from it.
    void SyncRows();
    ui::Text& AddRow();

    LogRing ring_;
    LogInbox inbox_;
    Vec2 areaMin_{0.f, 0.45f};
    Vec2 areaMax_{1.f, 1.f};
    bool rowsDirty_ = true;

    Ref<SceneObject> popup_;
    Ref<ui::Canvas> canvas_;
    Ref<ui::RectTransform> panel_;
    Ref<ui::ScrollRect> scroll_;
    Ref<SceneObject> content_;
    Ref<ui::InputField> commandLine_;
    std::vector<Ref<ui::Text>> rows_;  // rows_[i] shows Line(i); rows past LineCount() are inactive
};

}  // namespace eng::devtools
