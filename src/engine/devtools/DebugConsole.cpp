/*
 * Copies log lines from a bounded ring into a pool of text rows inside a popup. Awake builds the
 * nodes once; after that Update moves queued lines from inbox_ to ring_ and marks the rows dirty,
 * and SyncRows rewrites and lays them out. SyncRows does nothing while the popup is hidden and
 * leaves rowsDirty_ set, so Show must activate the popup before it calls SyncRows. The command
 * line takes its own path: RunCommand echoes the text to the log and passes it to ConsoleCommands.
 */
#include "engine/devtools/DebugConsole.h"

#include <algorithm>
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/devtools/ConsoleCommands.h"
#include "engine/devtools/OverlayUi.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace eng::devtools {

namespace {

constexpr float kRowFontSize = 28.f;    // canvas units: small, so that a screenful shows many lines
constexpr float kTitleHeight = 80.f;    // canvas units
constexpr float kMargin = 12.f;         // canvas units
constexpr float kCommandHeight = 72.f;  // canvas units: the command line under the list
// Within this of the bottom the view counts as following the newest line (normalized position).
constexpr float kFollowSlack = 0.001f;

constexpr Color kPanelColor{0.05f, 0.05f, 0.07f, 0.88f};
constexpr Color kListColor{1.f, 1.f, 1.f, 0.04f};  // faint, but a raycast target: drags scroll the list
constexpr Color kButtonColor{0.25f, 0.27f, 0.32f, 1.f};
constexpr Color kCloseColor{0.55f, 0.16f, 0.16f, 1.f};
constexpr Color kCommandColor{1.f, 1.f, 1.f, 0.1f};
constexpr Color kPromptColor{0.55f, 0.55f, 0.58f, 1.f};

}  // namespace

// The ring and the inbox start with the same limit, and SetCapacity keeps them equal.
DebugConsole::DebugConsole() : ring_(kDefaultCapacity), inbox_(kDefaultCapacity) {}

DebugConsole::~DebugConsole() = default;

DebugConsole* DebugConsole::Spawn(size_t capacity) {
    SceneObject* object = SceneObject::Create("DebugConsole");
    object->DontDestroyOnLoad();
    auto* console = object->AddComponent<DebugConsole>();
    console->SetCapacity(capacity);
    return console;
}

// The Log level leaves the switch and shares the final grey with a value outside the three cases.
Color DebugConsole::ColorOf(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return {1.f, 0.86f, 0.25f, 1.f};
        case LogLevel::Error:
            return {1.f, 0.36f, 0.33f, 1.f};
        case LogLevel::Log:
            break;
    }
    return {0.85f, 0.85f, 0.85f, 1.f};
}

void DebugConsole::Awake() {
    Build();
}

void DebugConsole::Build() {
    SceneObject& self = GetSceneObject();
    SceneObject* popup = SceneObject::Create("Popup", &self);
    popup->SetActive(false);  // components wake when first shown
    popup_ = popup;
    canvas_ = &overlay::AddTopCanvas(*popup, kSortingOrder);

    // Uses the area stored so far; later changes reach the panel through panel_ in SetScreenArea.
    ui::Image& panel = overlay::AddPanel("Panel", *popup, overlay::Stretch(areaMin_, areaMax_), kPanelColor);
    SceneObject& panelObject = panel.GetSceneObject();
    panel_ = panelObject.GetComponent<ui::RectTransform>();

    const Vec2 topLeft{0.f, 1.f}, topRight{1.f, 1.f};
    // The title bar less a margin above and below: 80 - 2 * 12 = 56 units.
    const float buttonHeight = kTitleHeight - 2.f * kMargin;
    overlay::AddLabel("Title", panelObject,
                      overlay::Pinned(topLeft, topLeft, {kMargin * 2.f, -kMargin}, {400.f, buttonHeight}),
                      "Console", 40.f, Color::White(), ui::TextAnchor::MiddleLeft);

    // The listeners hold a Ref and test it on each click, so a click that comes after the console
    // is gone does nothing.
    const Ref<DebugConsole> me(this);
    ui::Button& close = overlay::AddButton(
        "Close", panelObject,
        overlay::Pinned(topRight, topRight, {-kMargin, -kMargin}, {100.f, buttonHeight}), "X", kCloseColor);
    close.onClick.AddListener([me] {
        if (DebugConsole* c = me.Get()) c->Hide();
    });
    // Its right edge lies 2 * 12 + 100 = 124 units from the panel's edge. The close button covers
    // 12 to 112, which leaves a gap of one margin between them.
    ui::Button& clear = overlay::AddButton(
        "Clear", panelObject,
        overlay::Pinned(topRight, topRight, {-kMargin * 2.f - 100.f, -kMargin}, {180.f, buttonHeight}),
        "Clear", kButtonColor);
    clear.onClick.AddListener([me] {
        if (DebugConsole* c = me.Get()) c->Clear();
    });

    // The list fills the panel between the title bar and the command line.
    const float below = kCommandHeight + 2.f * kMargin;
    ui::RectAnchors listAnchors = overlay::Stretch({0.f, 0.f}, {1.f, 1.f});
    // The anchors span the panel, so a negative sizeDelta shrinks the list: with below = 72 + 24 =
    // 96 it loses 80 + 96 = 176 units of height.
    listAnchors.sizeDelta = {-2.f * kMargin, -(kTitleHeight + below)};
    // Splits the lost height unevenly. About a central pivot it would be 88 at each end; moving up
    // by (96 - 80) / 2 = 8 leaves 96 below for the command line and 80 above for the title.
    listAnchors.anchoredPosition = {0.f, (below - kTitleHeight) * 0.5f};
    ui::Image& list = overlay::AddPanel("List", panelObject, listAnchors, kListColor);
    SceneObject& listObject = list.GetSceneObject();
    // Clips the rows to the list, so scrolled lines do not cover the title bar or the command
    // line.
    listObject.AddComponent<ui::RectMask>();
    auto* scroll = listObject.AddComponent<ui::ScrollRect>();
    scroll_ = scroll;

    // Content hangs from the top of the list and grows downwards with its rows.
    SceneObject& content =
        overlay::AddRect("Content", listObject, overlay::Pinned({0.5f, 1.f}, {0.5f, 1.f}, {}, {}));
    auto* contentRect = content.GetComponent<ui::RectTransform>();
    // Replaces the pinned anchors with ones that span the list's width at its top edge, so the
    // content's width follows the panel's.
    contentRect->SetAnchorMin({0.f, 1.f});
    contentRect->SetAnchorMax({1.f, 1.f});
    auto* rows = content.AddComponent<ui::VerticalLayoutGroup>();
    rows->padding = {kMargin, kMargin, kMargin * 0.5f, kMargin * 0.5f};
    rows->spacing = 2.f;
    // The layout group sets the width and height of the rows, which is why AddRow can create them
    // with a size of zero.
    rows->controlChildWidth = true;
    rows->controlChildHeight = true;
    rows->childForceExpandWidth = true;
    // Makes the content as tall as its rows need, which gives the scroll rect its range.
    content.AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::FitMode::PreferredSize;
    scroll->SetContent(contentRect);
    scroll->SetViewport(list.GetSceneObject().GetComponent<ui::RectTransform>());
    content_ = &content;

    BuildCommandLine(panelObject);
}

void DebugConsole::BuildCommandLine(SceneObject& panelObject) {
    ui::RectAnchors lineAnchors = overlay::Stretch({0.f, 0.f}, {1.f, 0.f});
    // With the pivot at the bottom, anchoredPosition is the gap under the box: it covers 12 to 84
    // units, one margin short of the list's lower edge at 96.
    lineAnchors.pivot = {0.5f, 0.f};
    lineAnchors.anchoredPosition = {0.f, kMargin};
    lineAnchors.sizeDelta = {-2.f * kMargin, kCommandHeight};
    ui::Image& box = overlay::AddPanel("Command", panelObject, lineAnchors, kCommandColor);
    SceneObject& boxObject = box.GetSceneObject();
    // The prompt and the typed text share one rectangle, so typing starts where the prompt stood.
    const ui::RectAnchors inside = overlay::Stretch({0.f, 0.f}, {1.f, 1.f}, kMargin);
    ui::Text& prompt =
        overlay::AddLabel("Placeholder", boxObject, inside, "Type a command (help) and press Return",
                          kRowFontSize, kPromptColor, ui::TextAnchor::MiddleLeft);
    ui::Text& typed = overlay::AddLabel("Text", boxObject, inside, "", kRowFontSize, Color::White(),
                                        ui::TextAnchor::MiddleLeft);
    auto* field = boxObject.AddComponent<ui::InputField>();
    field->SetTextComponent(&typed);
    field->SetPlaceholder(&prompt);
    commandLine_ = field;
    const Ref<DebugConsole> me(this);
    field->onSubmit.AddListener([me](const std::string& line) {
        if (DebugConsole* c = me.Get()) c->RunCommand(line);
    });
}

void DebugConsole::RunCommand(std::string_view typed) {
    const std::string line(typed);  // `typed` may be the field's own text, emptied next
    if (ui::InputField* field = commandLine_.Get()) field->SetText("");
    // Run ignores a blank line too, but returning here also keeps an empty echo out of the log.
    if (line.find_first_not_of(" \t") == std::string::npos) return;
    // Echoed before the command runs, so that whatever the command logs comes after it.
    Log::Infof("> {}", line);
    ConsoleCommands::Run(line);
}

// Needs a live content_, which SyncRows checks before it gets here. Rows are added at the end and
// not taken out again, so rows_ grows to the largest line count shown.
ui::Text& DebugConsole::AddRow() {
    ui::Text& row =
        overlay::AddLabel("Line", *content_.Get(), overlay::Pinned({0.f, 1.f}, {0.f, 1.f}, {}, {0.f, 0.f}),
                          "", kRowFontSize, ColorOf(LogLevel::Log), ui::TextAnchor::UpperLeft);
    row.SetWrap(true);
    rows_.push_back(&row);
    return row;
}

void DebugConsole::Show() {
    SceneObject* popup = popup_.Get();
    if (!popup) return;
    popup->SetActive(true);
    SyncRows();
}

void DebugConsole::Hide() {
    if (SceneObject* popup = popup_.Get()) popup->SetActive(false);
}

void DebugConsole::Toggle() {
    if (IsShown())
        Hide();
    else
        Show();
}

bool DebugConsole::IsShown() const {
    const SceneObject* popup = popup_.Get();
    // Asks for the state in the hierarchy, so a popup under an inactive parent counts as hidden
    // and its rows are not laid out.
    return popup && popup->ActiveInHierarchy();
}

void DebugConsole::Clear() {
    ring_.Clear();
    // Without this, lines still queued would enter the emptied list at the next Update.
    inbox_.Clear();
    rowsDirty_ = true;
    SyncRows();
}

void DebugConsole::SetCapacity(size_t lines) {
    // A request for 0 lines becomes 1 and one for 9000 becomes 5000.
    lines = std::clamp<size_t>(lines, 1, kMaxCapacity);
    ring_.SetCapacity(lines);
    inbox_.SetLimit(lines);
    rowsDirty_ = true;
}

void DebugConsole::SetScreenArea(Vec2 anchorMin, Vec2 anchorMax) {
    // Stored even when there is no panel yet, because Build reads these values when it creates
    // one.
    areaMin_ = anchorMin;
    areaMax_ = anchorMax;
    if (ui::RectTransform* panel = panel_.Get()) {
        panel->SetAnchorMin(anchorMin);
        panel->SetAnchorMax(anchorMax);
    }
}

void DebugConsole::Update() {
    if (input::Input::KeyPressed(kToggleKey)) Toggle();
    if (ui::Canvas* canvas = canvas_.Get()) overlay::KeepOnTop(*canvas);
    // Drained whether or not the popup is shown, so the ring stays current and only the rows lag
    // behind until the next Show.
    if (inbox_.MoveInto(ring_) > 0) rowsDirty_ = true;
    SyncRows();
}

void DebugConsole::SyncRows() {
    if (!rowsDirty_ || !IsShown() || !content_) return;
    rowsDirty_ = false;
    ui::ScrollRect* scroll = scroll_.Get();
    // Read before the rows change, since new lines alter the content's height and with it the
    // position. 0 is the bottom: 0.0005 still follows, while 0.2 means the user has scrolled up
    // and the view is left alone.
    const bool follow = !scroll || scroll->VerticalNormalizedPosition() <= kFollowSlack;

    const size_t count = ring_.Count();
    // Taken before the loop, because AddRow makes rows_ grow.
    const bool rowsAdded = count > rows_.size();
    for (size_t i = 0; i < count; ++i) {
        // Reuses row i or appends one. As i rises by one and AddRow appends exactly one row, the
        // new row lands at index i.
        ui::Text* row = i < rows_.size() ? rows_[i].Get() : &AddRow();
        if (!row) continue;
        const ConsoleLine& line = ring_.At(i);
        row->SetText(line.text);
        row->SetColor(ColorOf(line.level));
        if (!row->GetSceneObject().ActiveSelf()) row->GetSceneObject().SetActive(true);
    }
    // Hides the rows beyond the line count but keeps them for reuse: after Clear with 40 rows, all
    // 40 turn inactive.
    for (size_t i = count; i < rows_.size(); ++i) {
        if (ui::Text* row = rows_[i].Get(); row && row->GetSceneObject().ActiveSelf())
            row->GetSceneObject().SetActive(false);
    }

    // Lay the grown list out now, so that the scroll position below is measured against it. Twice when
    // rows were added: a new row measures its wrapped height against the width the first pass gives it.
    ui::EventSystem& events = ui::EventSystem::Get();
    events.RebuildLayout(*popup_.Get());
    if (rowsAdded) events.RebuildLayout(*popup_.Get());
    if (follow && scroll) scroll->SetVerticalNormalizedPosition(0.f);
}

void DebugConsole::Serialize(Fields& f) {
    int capacity = static_cast<int>(Capacity());
    f.Field("capacity", capacity);
    f.Field("screenAreaMin", areaMin_);
    f.Field("screenAreaMax", areaMax_);
    if (f.IsReading()) {
        // Raised to at least 1 before the cast: -5 as a size_t would be huge and end up as 5000
        // lines instead of 1.
        SetCapacity(static_cast<size_t>(std::max(capacity, 1)));
        // The two fields already hold the values read; this call applies them to a panel that
        // exists.
        SetScreenArea(areaMin_, areaMax_);
    }
}

}  // namespace eng::devtools
