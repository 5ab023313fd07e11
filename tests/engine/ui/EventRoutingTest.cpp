// Which element gets which pointer event: topmost target, canvas groups, press/release pairing, clicks,
// drags and drag swallowing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#include "UITestKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"

namespace ui_test {
namespace {

// The tests build a small scene of overlapping elements, send pointer events into it and check who
// heard what. Recorder components on the elements write lines such as "A:down" into one journal
// shared by the whole file, and a test compares that journal with the exact list it expects. Build
// empties the journal and makes the elements, so it has to run before any event is sent. The table
// covers the routing rules case by case; the later tests look at raycast order and at pointers
// queued for the next frame.
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Consecutive repeats collapse, so a drag of any number of moves reads as one "drag".
void Note(const eng::Component& c, const char* what) {
    std::string line = c.GetSceneObject().Name() + ":" + what;
    // Only the last line is compared, so A:down, Item:down, A:down would keep all three.
    if (Journal().empty() || Journal().back() != line) Journal().push_back(line);
}

class PressRecorder : public eng::Component,
                      public ui::IPointerDownHandler,
                      public ui::IPointerUpHandler,
                      public ui::IPointerClickHandler {
  public:
    void OnPointerDown(ui::PointerEventData&) override { Note(*this, "down"); }
    void OnPointerUp(ui::PointerEventData&) override { Note(*this, "up"); }
    void OnPointerClick(ui::PointerEventData&) override { Note(*this, "click"); }
};

// Has no press handlers, so pressing Knob leaves no "down" line and its journal starts at "begin".
class DragRecorder : public eng::Component,
                     public ui::IBeginDragHandler,
                     public ui::IDragHandler,
                     public ui::IEndDragHandler {
  public:
    void OnBeginDrag(ui::PointerEventData&) override { Note(*this, "begin"); }
    void OnDrag(ui::PointerEventData&) override { Note(*this, "drag"); }
    void OnEndDrag(ui::PointerEventData&) override { Note(*this, "end"); }
};

// Screen layout (canvas units = screen px here):
//   Back   full screen, press handler
//   A      x 100..300, y 1550..1650, press handler
//   Cover  x 200..300 over A's right half (a later sibling), press handler, with a CanvasGroup
//   List   x 240..840, y 500..1100, drag handler
//     Item   x 290..490 around (390, 800), press handler
//     Knob   x 640..740 around (690, 800), drag handler of its own
struct Scene {
    // These point into the world Build filled; Table destroys that world after each case, so none
    // may be used past that point.
    SceneObject* back;
    SceneObject* a;
    SceneObject* cover;
    SceneObject* list;
    SceneObject* item;
    SceneObject* knob;
};

// kOnA's x of 160 lies left of Cover's edge at 200, while 280 is inside both A and Cover; kOnBack
// is right of A and outside List, so only Back is there.
const Vec2 kOnA{160, 1600}, kOnCover{280, 1600}, kOnBack{900, 1600}, kOnItem{390, 800}, kOnKnob{690, 800};

struct RoutingCase {
    const char* name;
    // May be left empty, which Table tests before calling; act is called unchecked and must be
    // set.
    std::function<void(Scene&)> setup;
    std::function<void(Scene&)> act;
    // Order and length both count; an empty list means no recorder may hear anything.
    std::vector<std::string> expected;
};

class EventRouting : public UIFixture {
  protected:
    Scene Build() {
        // The journal is static and outlives both the world and the test, so lines of an earlier
        // case would otherwise fail this one.
        Journal().clear();
        SceneObject* canvas = MakeCanvas("Canvas");
        Scene s;
        // Creation order is stacking order: Back comes first to lie under everything, and Cover
        // must come after A to cover it.
        s.back = MakeImage("Back", canvas, {540, 960}, {1080, 1920});
        s.back->AddComponent<PressRecorder>();
        s.a = MakeImage("A", canvas, {200, 1600}, {200, 100});
        s.a->AddComponent<PressRecorder>();
        s.cover = MakeImage("Cover", canvas, {250, 1600}, {100, 100});
        s.cover->AddComponent<PressRecorder>();
        s.cover->AddComponent<ui::CanvasGroup>();
        s.list = MakeImage("List", canvas, {540, 800}, {600, 600});
        s.list->AddComponent<DragRecorder>();
        // Child positions count from the parent's lower left corner: List starts at (240, 500), so
        // {150, 300} puts Item at (390, 800).
        s.item = MakeImage("Item", s.list, {150, 300}, {200, 100});
        s.item->AddComponent<PressRecorder>();
        s.knob = MakeImage("Knob", s.list, {450, 300}, {100, 100});
        s.knob->AddComponent<DragRecorder>();
        return s;
    }
};

TEST_F(EventRouting, Table) {
    using P = ui::PointerPhase;
    const RoutingCase cases[] = {
        {"a tap reaches the topmost target",
         {},
         [this](Scene&) { h.Tap(kOnA); },
         {"A:down", "A:up", "A:click"}},
        {"a later sibling covers an earlier one",
         {},
         [this](Scene&) { h.Tap(kOnCover); },
         {"Cover:down", "Cover:up", "Cover:click"}},
        {"a canvas group that does not block raycasts lets the tap through",
         [](Scene& s) { s.cover->GetComponent<ui::CanvasGroup>()->SetBlocksRaycasts(false); },
         [this](Scene&) { h.Tap(kOnCover); },
         {"A:down", "A:up", "A:click"}},
        {"a non-target image lets the tap through",
         [](Scene& s) { s.a->GetComponent<ui::Image>()->SetRaycastTarget(false); },
         [this](Scene&) { h.Tap(kOnA); },
         {"Back:down", "Back:up", "Back:click"}},
        {"an inactive element takes nothing",
         [](Scene& s) { s.a->SetActive(false); },
         [this](Scene&) { h.Tap(kOnA); },
         {"Back:down", "Back:up", "Back:click"}},
        {"a target without handlers still shields what is under it",
         [](Scene& s) { s.a->GetComponent<PressRecorder>()->SetEnabled(false); },
         [this](Scene&) { h.Tap(kOnA); },
         {}},
        {"the release goes to the pressed element, no click elsewhere",
         {},
         [](Scene&) {
             Send(P::Down, kOnA);
             // Back gets no line at all, neither for this move nor for the release over it, since
             // the press belongs to A.
             Send(P::Move, kOnBack);
             Send(P::Up, kOnBack);
         },
         {"A:down", "A:up"}},
        {"coming back over the pressed element still clicks",
         {},
         [](Scene&) {
             Send(P::Down, kOnA);
             Send(P::Move, kOnBack);
             Send(P::Move, kOnA);
             Send(P::Up, kOnA);
         },
         {"A:down", "A:up", "A:click"}},
        {"a cancelled press releases without a click",
         {},
         [](Scene&) {
             Send(P::Down, kOnA);
             // Sent over A itself, where an Up would have clicked, so the missing click is due to
             // the cancel alone.
             Send(P::Cancel, kOnA);
         },
         {"A:down", "A:up"}},
        {"moves under the drag threshold keep the click",
         {},
         [](Scene&) {
             Send(P::Down, kOnItem);
             // An offset of {4, 3} is 5 px long; with List above Item in the tree, a drag would
             // show up as "List:begin".
             Send(P::Move, kOnItem + Vec2{4, 3});
             Send(P::Up, kOnItem + Vec2{4, 3});
         },
         {"Item:down", "Item:up", "Item:click"}},
        {"a drag takes the pointer from a pressed child",
         {},
         [this](Scene&) {
             // Item has no drag handler, so its parent List takes over; Item gets its release
             // right after "List:begin" and no click.
             h.Drag(kOnItem, kOnItem + Vec2{0, 200});
         },
         {"Item:down", "List:begin", "Item:up", "List:drag", "List:end"}},
        {"a child's drag handler swallows the drag",
         {},
         [this](Scene&) {
             h.Drag(kOnKnob, kOnKnob + Vec2{0, 200});
         },
         {"Knob:begin", "Knob:drag", "Knob:end"}},
        {"a drag ends where the pointer is released, however far",
         {},
         [this](Scene&) { h.Drag(kOnKnob, kOnBack); },
         {"Knob:begin", "Knob:drag", "Knob:end"}},
        {"deactivating the pressed element drops its release",
         {},
         [](Scene& s) {
             Send(P::Down, kOnA);
             // The Up lands on the spot A has left, where Back now lies on top, yet Back hears
             // nothing because it was never pressed.
             s.a->SetActive(false);
             Send(P::Up, kOnA);
         },
         {"A:down"}},
        {"two pointers are routed independently",
         {},
         [](Scene&) {
             Send(P::Down, kOnA, 0);
             // Pointer 1 makes a whole tap between pointer 0's down and up, so a single shared
             // pressed element would lose A's click.
             Send(P::Down, kOnItem, 1);
             Send(P::Up, kOnItem, 1);
             Send(P::Up, kOnA, 0);
         },
         {"A:down", "Item:down", "Item:up", "Item:click", "A:up", "A:click"}},
    };
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh scene, as setup and act switch components and objects off.
        Scene s = Build();
        if (c.setup) c.setup(s);
        c.act(s);
        EXPECT_EQ(Journal(), c.expected);
        // Without this the next Build would add a second canvas beside the old one, whose elements
        // could still take events.
        h.GetEngine().DestroyWorld();
    }
}

TEST_F(EventRouting, RaycastAllListsHitsTopmostFirst) {
    Build();
    // List is missing because it ends at y 1100, far below the 1600 of this point; in the next
    // check Knob precedes its parent List, as children lie above their parents.
    EXPECT_EQ(HitNames(kOnCover), (std::vector<std::string>{"Cover", "A", "Back"}));
    EXPECT_EQ(HitNames(kOnKnob), (std::vector<std::string>{"Knob", "List", "Back"}));
    EXPECT_EQ(HitNames({-10, -10}), std::vector<std::string>{});
}

TEST_F(EventRouting, InjectedPointersAreDeliveredAtTheUIStepOfTheNextFrame) {
    Build();
    Events().InjectPointer({0, ui::PointerPhase::Down, kOnA});
    Events().InjectPointer({0, ui::PointerPhase::Up, kOnA});
    // Injecting only queues; a handler called straight from InjectPointer would already have
    // written here.
    EXPECT_TRUE(Journal().empty());
    h.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A:down", "A:up", "A:click"}));
}

TEST_F(EventRouting, AClickThatOpensAPanelIsSeenByTheNextPress) {
    Scene s = Build();
    // A tap on A shows a panel over it; the second tap must land on the panel.
    SceneObject* panel = MakeImage("Panel", s.a, {100, 50}, {200, 100});
    // The panel is centred in A with A's size, so it hides A completely once shown.
    panel->AddComponent<PressRecorder>();
    panel->SetActive(false);
    // Writes nothing to the journal, so the first tap leaves no trace and the expected lines are
    // the second tap's alone.
    struct Opener : eng::Component, ui::IPointerClickHandler {
        eng::Ref<SceneObject> panel;
        void OnPointerClick(ui::PointerEventData&) override { panel->SetActive(true); }
    };
    s.a->GetComponent<PressRecorder>()->SetEnabled(false);
    s.a->AddComponent<Opener>()->panel = panel;
    Events().InjectPointer({0, ui::PointerPhase::Down, kOnA});
    Events().InjectPointer({0, ui::PointerPhase::Up, kOnA});
    Events().InjectPointer({0, ui::PointerPhase::Down, kOnA});
    Events().InjectPointer({0, ui::PointerPhase::Up, kOnA});
    // All four events fall into one frame, so the target must be looked up per event: the first Up
    // clicks A and shows the panel, and the second Down has to find it. With targets fixed at the
    // start of the frame, both taps would hit A and the journal would stay empty.
    h.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click"}));
}

}  // namespace
}  // namespace ui_test
