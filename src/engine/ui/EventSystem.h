#pragma once
// eng::ui::EventSystem: the UI's engine module. At step 3 of every frame (OnUIEvents) it lays the canvases
// out and turns pointer input into handler calls (EventHandlers.h); as the renderer's draw source it
// submits every canvas at step 5. It joins the running engine when the first canvas is enabled and
// forgets everything at engine shutdown.
//
// Pointers: positions in logical screen px (y up, origin bottom-left). Real touches come from the input
// module when it is present; tests and tools inject pointer events through InjectPointer (queued for the
// next OnUIEvents) or ProcessPointer (delivered now). Each event is routed against the layout as it is
// after the previous one, so a click that opens a panel is seen by the next press.
//
// Raycasts: every raycast-target graphic under the point, whose canvas groups all block raycasts and
// that no RectMask above clips away, topmost first: screen canvases before world ones, then by canvas
// sorting (layer, order; world canvases also by y) from the top, then by hierarchy order, later first.
//
// Sections: access · pointers · text input · raycasts · canvases · module hooks
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/CanvasPass.h"
#include "engine/ui/PointerEventData.h"

namespace eng {
class Engine;
}

namespace eng::ui {

class Canvas;

enum class PointerPhase : uint8_t { Down, Move, Up, Cancel };

struct PointerInput {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;  // logical screen px
};

enum class EditKey : uint8_t { Backspace, Return, Escape };

// Told about typed text and editing keys while its object is the selected one (input fields).
class ITextInputHandler {
  public:
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnEditKey(EditKey key) = 0;

  protected:
    ~ITextInputHandler() = default;
};

class EventSystem final : public EngineModule, public gfx::DrawSource {
  public:
    // ---- access ----
    // The event system, joined to the running engine (if any) as a side effect.
    static EventSystem& Get();

    // ---- pointers ----
    void InjectPointer(const PointerInput& input);
    void ProcessPointer(const PointerInput& input);
    // Logical px a pressed pointer must travel before a drag begins (typical 10).
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float px) { dragThreshold_ = px; }
    // Whether pointer `pointerId` went down on a UI target and is still held.
    bool IsPointerPressingUI(int pointerId) const;
    // Whether any raycast target lies under the point.
    bool IsPointerOverUI(Vec2 screen);
    // When off, real touches from the input module are ignored (tests that only inject).
    void SetReadsInput(bool on) { readsInput_ = on; }

    // The object with keyboard focus (an input field), or null. Changing it tells the old one's
    // IDeselectHandler components.
    SceneObject* Selected() const { return selected_.Get(); }
    void SetSelected(SceneObject* object);

    // ---- text input ----
    // Typed text and editing keys for the selected object, delivered at the next OnUIEvents.
    void InjectText(std::string_view utf8);
    void InjectKey(EditKey key);
    // Platform text input (SDL) while an input field edits.
    void BeginTextInput();
    void EndTextInput();

    // ---- raycasts ----
    // Brings layout up to date and fills `out` with every hit under `screen`, topmost first.
    void RaycastAll(Vec2 screen, std::vector<RaycastHit>& out);

    // ---- canvases ----
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Runs the layout pass now over every canvas (layout is otherwise updated at steps 3 and 5).
    void UpdateLayout();
    // Lays out the subtree under `top` now (e.g. after changing a text, before reading a fitted size).
    void RebuildLayout(SceneObject& top);

    // ---- module hooks ----
    void OnUIEvents() override;
    void OnObjectDeactivated(SceneObject& object) override;
    void OnShutdown() override;
    void SubmitDraws(gfx::Renderer& renderer) override;

    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

  private:
    struct PointerState {
        int id = 0;
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vec2 position;
        Vec2 pressPosition;
        RaycastHit pressRaycast;
        Ref<SceneObject> press;
        Ref<SceneObject> drag;
    };

    EventSystem();
    ~EventSystem() override;
    void EnsureRegistered();
    void RunPass();
    // Drops the pass's result: its raw pointers never outlive the call that made them.
    void EndPass();
    void CollectRoots();
    void Raycast(Vec2 screen, std::vector<RaycastHit>& out);
    PointerState& StateFor(int id);
    void PointerDown(PointerState& s, Vec2 position);
    void PointerMove(PointerState& s, Vec2 position);
    void PointerUp(PointerState& s, Vec2 position, bool cancelled);
    PointerEventData MakeEvent(const PointerState& s, Vec2 delta);
    void ReadInput();
    void DeliverText();

    Engine* engine_ = nullptr;           // identity only: the engine this module joined
    gfx::Renderer* renderer_ = nullptr;  // identity only: the renderer this draws through
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> roots_;  // scratch of one pass, emptied by EndPass
    CanvasPass pass_;
    std::vector<PointerInput> queued_;
    std::vector<PointerInput> processing_;
    std::vector<PointerState> pointers_;
    std::vector<RaycastHit> hits_;
    Ref<SceneObject> selected_;
    float dragThreshold_ = 10.f;
    bool readsInput_ = true;

    // Text typed on the platform side arrives through an SDL event watch, possibly off the frame thread.
    std::mutex textMutex_;
    std::string typed_;
    std::vector<EditKey> keys_;
    std::string typedScratch_;
    std::vector<EditKey> keysScratch_;
    int textInputDepth_ = 0;
};

}  // namespace eng::ui
