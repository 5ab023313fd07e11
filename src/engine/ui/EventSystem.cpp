/*
 * Lays out the root canvases, routes pointer input and typed text to handler components, and
 * submits graphics for drawing. Code that reads pass_ runs between RunPass, which fills it, and
 * EndPass, which empties it along with the raw pointers in roots_. OnUIEvents takes queued
 * pointers one at a time, each with a fresh pass, then delivers text to the selected object;
 * SubmitDraws runs a pass of its own. A press records its targets in a PointerState for the moves
 * and release that follow. Handlers can deactivate objects midway, so stored targets are checked
 * again through Live before use.
 */
#include "engine/ui/EventSystem.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISpace.h"

namespace eng::ui {

namespace {

// Editing keys travel inside the typed-text buffer as control characters, so that text and keys keep
// their order (SDL never puts these bytes into text input).
constexpr char kBackspaceMark = '\b';
constexpr char kReturnMark = '\r';
constexpr char kEscapeMark = '\x1b';

char MarkFor(EditKey key) {
    switch (key) {
        case EditKey::Backspace:
            return kBackspaceMark;
        case EditKey::Return:
            return kReturnMark;
        case EditKey::Escape:
            return kEscapeMark;
    }
    // Reached only for a value outside the enum.
    return kEscapeMark;
}

// Looks at the component alone; whether its object is active is checked by Execute and Live.
bool IsUsable(const Component& c) {
    return !c.IsDestroying() && c.Enabled();
}

template <class I>
bool HasHandler(const SceneObject& object) {
    // The handler interfaces are unrelated to Component, so only a dynamic_cast can cross from one
    // to the other.
    for (const auto& c : object.Components())
        if (IsUsable(*c) && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// The first object from `object` up whose enabled components implement I.
template <class I>
SceneObject* FindHandlerUp(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent())
        if (HasHandler<I>(*o)) return o;
    return nullptr;
}

// Calls `call` on every enabled component of `object` implementing I; stops if the object goes inactive.
template <class I, class F>
void Execute(SceneObject* object, F&& call) {
    if (!object || !object->ActiveInHierarchy()) return;
    const auto& components = object->Components();
    // Goes by index and rereads the size each time, because a handler may add components and so
    // move the vector's storage, which would break iterators.
    for (size_t i = 0; i < components.size() && object->ActiveInHierarchy(); ++i) {
        Component* c = components[i].get();
        if (!IsUsable(*c)) continue;
        if (auto* handler = dynamic_cast<I*>(c)) call(*handler);
    }
}

// Turns a stored reference into a pointer that can be called now, or null if the object is gone,
// dying or inactive.
SceneObject* Live(const Ref<SceneObject>& ref) {
    SceneObject* o = ref.Get();
    return o && ref.IsAlive() && o->ActiveInHierarchy() ? o : nullptr;
}

int SDLCALL WatchPlatformText(void* user, SDL_Event* event) {
    auto* system = static_cast<EventSystem*>(user);
    if (event->type == SDL_TEXTINPUT) {
        system->InjectText(event->text.text);
    } else if (event->type == SDL_KEYDOWN) {
        // Key repeats arrive as SDL_KEYDOWN too, so holding Backspace keeps deleting.
        switch (event->key.keysym.sym) {
            case SDLK_BACKSPACE:
                system->InjectKey(EditKey::Backspace);
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                system->InjectKey(EditKey::Return);
                break;
            case SDLK_ESCAPE:
                system->InjectKey(EditKey::Escape);
                break;
            default:
                break;
        }
    }
    // SDL ignores what an event watch returns; the event still goes on to the queue.
    return 1;
}

}  // namespace

// ---- access ----

EventSystem::EventSystem() {
    // Starting capacity, not a limit: these buffers are cleared or swapped rather than freed, so
    // later frames reuse the memory.
    canvases_.reserve(32);
    roots_.reserve(32);
    queued_.reserve(16);
    processing_.reserve(16);
    pointers_.reserve(8);
    hits_.reserve(32);
}

EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Get() {
    static EventSystem system;
    system.EnsureRegistered();
    return system;
}

// Runs on every Get, so it must be cheap once joined. With no engine yet it does nothing, and a
// later Get joins.
void EventSystem::EnsureRegistered() {
    Engine* engine = Engine::Instance();
    if (!engine || engine == engine_) return;
    engine->AddModule(this);
    engine_ = engine;
}

// ---- pointers ----

void EventSystem::InjectPointer(const PointerInput& input) {
    queued_.push_back(input);
}

// The pass runs before each event, so changes made by the previous event's handlers are already
// laid out when this one is routed.
void EventSystem::ProcessPointer(const PointerInput& input) {
    RunPass();
    PointerState& s = StateFor(input.pointerId);
    switch (input.phase) {
        case PointerPhase::Down:
            // Ends the old press at its last known position as cancelled: its targets get their up
            // and end-drag calls but no click, and the new press starts clean.
            if (s.down) PointerUp(s, s.position, true);  // a lost release
            PointerDown(s, input.position);
            break;
        case PointerPhase::Move:
            PointerMove(s, input.position);
            break;
        case PointerPhase::Up:
            PointerUp(s, input.position, false);
            break;
        case PointerPhase::Cancel:
            PointerUp(s, input.position, true);
            break;
    }
    EndPass();
}

// Finds the slot for this id or adds one. Slots are kept after release, and adding one can move
// the vector, so the reference is good only until a new id appears.
EventSystem::PointerState& EventSystem::StateFor(int id) {
    for (PointerState& s : pointers_)
        if (s.id == id) return s;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

PointerEventData EventSystem::MakeEvent(const PointerState& s, Vec2 delta) {
    PointerEventData e;
    e.pointerId = s.id;
    e.position = s.position;
    e.delta = delta;
    e.pressPosition = s.pressPosition;
    e.pressRaycast = s.pressRaycast;
    // hits_ holds the hits of the current event, so the caller must raycast or clear it first.
    if (!hits_.empty()) e.currentRaycast = hits_.front();
    e.pointerPress = s.press;
    e.pointerDrag = s.drag;
    e.dragging = s.dragging;
    return e;
}

// Raycasts before calling any handler, since a handler that triggers a layout call would drop the
// pass.
void EventSystem::PointerDown(PointerState& s, Vec2 position) {
    s.down = true;
    s.dragging = false;
    s.eligibleForClick = true;
    s.position = position;
    s.pressPosition = position;
    Raycast(position, hits_);
    SceneObject* hit = hits_.empty() ? nullptr : hits_.front().object.Get();
    s.pressRaycast = hits_.empty() ? RaycastHit{} : hits_.front();

    SceneObject* downTarget = FindHandlerUp<IPointerDownHandler>(hit);
    // With a down handler on a child and a click handler only on its parent, the press is the
    // child; the release then finds the parent, which differs, so no click is sent.
    SceneObject* press = downTarget ? downTarget : FindHandlerUp<IPointerClickHandler>(hit);
    s.press = press;
    s.drag = FindHandlerUp<IDragHandler>(hit);
    // A press on nothing passes null here, which takes the focus away from the current object.
    SetSelected(press);

    PointerEventData e = MakeEvent(s, {});
    Execute<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::PointerMove(PointerState& s, Vec2 position) {
    // Measured before the position is overwritten: the step since the last event, not the distance
    // from the press.
    const Vec2 delta = position - s.position;
    s.position = position;
    // An unpressed pointer only has its position tracked; no handler hears of it.
    if (!s.down) return;
    SceneObject* drag = Live(s.drag);
    // The drag target may have gone since the press. The drag then ends without an OnEndDrag, and
    // the press itself stays.
    if (!drag) {
        s.drag.Reset();
        s.dragging = false;
        return;
    }
    // Moves do no raycast; without this the events would carry the hit of an earlier event as
    // currentRaycast.
    hits_.clear();
    // Compares the straight distance from the press: with a threshold of 10, a press at (100, 100)
    // and a move to (106, 108) is exactly 10 and begins the drag. The same move then also sends
    // OnDrag below.
    if (!s.dragging && (position - s.pressPosition).Length() >= dragThreshold_) {
        s.dragging = true;
        PointerEventData begin = MakeEvent(s, delta);
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
        // The drag took the pointer: whatever was pressed is released without a click.
        if (s.press.Get() != drag) {
            // Only reached when press and drag differ; if one object is both, it keeps its press
            // and can still be clicked after a drag. The reset comes before the call, so the
            // release won't send a second up.
            SceneObject* press = Live(s.press);
            s.press.Reset();
            s.eligibleForClick = false;
            PointerEventData up = MakeEvent(s, delta);
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
        }
    }
    if (s.dragging && (delta.x != 0.f || delta.y != 0.f)) {
        PointerEventData e = MakeEvent(s, delta);
        // Live is asked again because OnBeginDrag or OnPointerUp may have switched the target off.
        Execute<IDragHandler>(Live(s.drag), [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

// Calls handlers in the order up, click, end-drag, all with one event built before the first of
// them. A cancelled release skips only the click.
void EventSystem::PointerUp(PointerState& s, Vec2 position, bool cancelled) {
    // A release without a press, or a second one, is ignored.
    if (!s.down) return;
    const Vec2 delta = position - s.position;
    s.position = position;
    Raycast(position, hits_);
    SceneObject* current = hits_.empty() ? nullptr : hits_.front().object.Get();
    PointerEventData e = MakeEvent(s, delta);

    SceneObject* press = Live(s.press);
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // The search starts from what is under the pointer now, so letting go over a child of the
    // pressed object still clicks, while letting go elsewhere doesn't.
    if (!cancelled && press && s.eligibleForClick && FindHandlerUp<IPointerClickHandler>(current) == press)
        Execute<IPointerClickHandler>(Live(s.press), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (s.dragging) Execute<IEndDragHandler>(Live(s.drag), [&](IEndDragHandler& h) { h.OnEndDrag(e); });

    const int id = s.id;
    // Clears the whole slot but keeps the id, so StateFor finds it for the next press.
    s = PointerState{};
    s.id = id;
}

bool EventSystem::IsPointerPressingUI(int pointerId) const {
    // Any raycast hit at the press counts, even one with no handler above it.
    for (const PointerState& s : pointers_)
        if (s.id == pointerId) return s.down && !s.pressRaycast.object.IsNull();
    return false;
}

// Overwrites hits_, the same buffer pointer events use.
bool EventSystem::IsPointerOverUI(Vec2 screen) {
    RaycastAll(screen, hits_);
    return !hits_.empty();
}

void EventSystem::SetSelected(SceneObject* object) {
    SceneObject* old = selected_.Get();
    if (old == object) return;
    // Set before the call, so a handler that reads Selected() in OnDeselect sees the new object.
    // An inactive old object isn't told.
    selected_ = object;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
}

// ---- text input ----

void EventSystem::InjectText(std::string_view utf8) {
    std::lock_guard lock(textMutex_);
    // Drops the mark bytes so that text can't pass for a key. Going byte by byte is fine for
    // UTF-8, whose multi-byte characters use only bytes from 0x80 up.
    for (char c : utf8)
        if (c != kBackspaceMark && c != kReturnMark && c != kEscapeMark) typed_.push_back(c);
}

void EventSystem::InjectKey(EditKey key) {
    std::lock_guard lock(textMutex_);
    typed_.push_back(MarkFor(key));
}

void EventSystem::BeginTextInput() {
    // Calls nest: only the first starts platform input and only the matching last EndTextInput
    // stops it.
    if (textInputDepth_++ > 0) return;
    // Without SDL video the depth still counts, so Begin and End stay paired, but only injected
    // text arrives.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_AddEventWatch(&WatchPlatformText, this);
    SDL_StartTextInput();
}

void EventSystem::EndTextInput() {
    // An extra End at depth 0 is ignored, so the count can't go negative.
    if (textInputDepth_ == 0 || --textInputDepth_ > 0) return;
    SDL_DelEventWatch(&WatchPlatformText, this);
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
}

void EventSystem::DeliverText() {
    {
        std::lock_guard lock(textMutex_);
        if (typed_.empty()) return;
        // Swapping under the lock lets handlers run without it: they may inject text themselves,
        // which waits for the next delivery, and a platform thread isn't held up.
        typedScratch_.swap(typed_);
        typed_.clear();
    }
    std::string_view text = typedScratch_;
    size_t start = 0;
    // Splits the buffer at the marks and goes one step past the end to flush the last piece. "ab",
    // a Backspace mark and "c" give OnTextInput("ab"), OnEditKey(Backspace), OnTextInput("c").
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const char c = end ? '\0' : text[i];
        const bool mark = c == kBackspaceMark || c == kReturnMark || c == kEscapeMark;
        if (!end && !mark) continue;
        if (i > start) {
            std::string_view chunk = text.substr(start, i - start);
            // The selection is looked up for each piece, so if a Return moves the focus, the rest
            // goes to the new object. With nothing selected the text is dropped.
            Execute<ITextInputHandler>(Live(selected_), [&](ITextInputHandler& h) { h.OnTextInput(chunk); });
        }
        if (mark) {
            const EditKey key = c == kBackspaceMark ? EditKey::Backspace
                                : c == kReturnMark  ? EditKey::Return
                                                    : EditKey::Escape;
            Execute<ITextInputHandler>(Live(selected_), [&](ITextInputHandler& h) { h.OnEditKey(key); });
        }
        start = i + 1;
    }
    typedScratch_.clear();
}

// ---- raycasts ----

void EventSystem::RaycastAll(Vec2 screen, std::vector<RaycastHit>& out) {
    RunPass();
    Raycast(screen, out);
    EndPass();
}

// Needs a pass in progress, as it reads the items and batches of pass_.
void EventSystem::Raycast(Vec2 screen, std::vector<RaycastHit>& out) {
    out.clear();
    const auto& items = pass_.Items();
    const auto& batches = pass_.Batches();
    Vec2 world;
    bool worldKnown = false, worldTried = false;
    for (size_t i = 0; i < items.size(); ++i) {
        const PassItem& item = items[i];
        if (!item.raycastable || !item.graphic->IsActiveAndEnabled()) continue;
        const PassBatch& batch = batches[item.batch];
        Vec2 p = screen;
        if (batch.space == gfx::Space::World) {
            // The world point is the same for every item, so it is worked out once at most; a
            // failed try is remembered and world items are then skipped.
            if (!worldTried) {
                worldKnown = ScreenToSpace(screen, gfx::Space::World, world);
                worldTried = true;
            }
            if (!worldKnown) continue;
            p = world;
        }
        if (item.hasClip && !item.clip.Contains(p)) continue;
        const Affine2& m = item.toSpace;
        // A zero determinant, such as a scale of 0 on one axis, has no inverse to bring the point
        // into the graphic's own space.
        if (std::abs(m.a * m.d - m.b * m.c) < 1e-12f) continue;  // scaled to nothing
        if (!item.graphic->HitTest(m.Inverse().Apply(p), item.rect)) continue;
        RaycastHit hit;
        hit.graphic = item.graphic;
        hit.object = &item.graphic->GetSceneObject();
        hit.screenPosition = screen;
        hit.sortRank = batch.rank;
        hit.depth = static_cast<int>(i);
        out.push_back(hit);
    }
    // Rank decides first, then the later item: rank 3 at depth 1 comes before rank 2 at depth 9.
    // Depths are unique, so the order is the same on every run.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.sortRank != b.sortRank) return a.sortRank > b.sortRank;
        return a.depth > b.depth;
    });
}

// ---- canvases ----

void EventSystem::AddCanvas(Canvas& canvas) {
    for (const Ref<Canvas>& c : canvases_)
        if (c.Get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    // Also sweeps out references that have become null.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c.Get() == &canvas || c.IsNull(); });
}

void EventSystem::CollectRoots() {
    roots_.clear();
    // Null references go first, because the loop below uses each canvas without a check.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return c.IsNull(); });
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.Get();
        if (c->IsActiveAndEnabled() && !c->IsDestroying() && c->IsRootCanvas()) roots_.push_back(c);
    }
}

void EventSystem::RunPass() {
    CollectRoots();
    pass_.Run(roots_);
}

void EventSystem::EndPass() {
    pass_.Forget();
    roots_.clear();
}

void EventSystem::UpdateLayout() {
    RunPass();
    EndPass();
}

// EndPass here also drops a pass that a caller further up has open, so that caller must not read
// pass_ afterwards.
void EventSystem::RebuildLayout(SceneObject& top) {
    pass_.LayoutSubtree(top);
    EndPass();
}

// ---- module hooks ----

void EventSystem::ReadInput() {
    const int count = input::Input::TouchCount();
    for (int i = 0; i < count; ++i) {
        const input::Touch t = input::Input::GetTouch(i);
        PointerInput p;
        p.pointerId = t.fingerId;
        p.position = t.position;
        switch (t.phase) {
            case input::TouchPhase::Began:
                p.phase = PointerPhase::Down;
                break;
            case input::TouchPhase::Moved:
                p.phase = PointerPhase::Move;
                break;
            case input::TouchPhase::Stationary:
                // Continues the touch loop, so a resting finger queues no event.
                continue;
            case input::TouchPhase::Ended:
                p.phase = PointerPhase::Up;
                break;
            case input::TouchPhase::Cancelled:
                p.phase = PointerPhase::Cancel;
                break;
        }
        queued_.push_back(p);
    }
}

void EventSystem::OnUIEvents() {
    // Every frame: a renderer opened later (or anew) picks the canvases up; adding twice is harmless.
    if (gfx::Renderer* r = gfx::Renderer::Get()) {
        r->AddDrawSource(this);
        renderer_ = r;
    }
    if (readsInput_) ReadInput();
    if (queued_.empty()) {
        UpdateLayout();
    } else {
        // Handlers may call InjectPointer while this list is walked; after the swap their events
        // land in queued_ and wait for the next frame.
        processing_.swap(queued_);
        for (const PointerInput& input : processing_) ProcessPointer(input);
        processing_.clear();
    }
    // Comes after the pointers, so text already waiting reaches a field that was selected by a
    // press in this same frame.
    DeliverText();
}

// Drops references without telling handlers. The pointer stays down, so its release still runs but
// finds no target to call. Press and drag are checked apart: a drag outside the deactivated tree
// goes on.
void EventSystem::OnObjectDeactivated(SceneObject& object) {
    const Transform& gone = object.GetTransform();
    auto inside = [&](const Ref<SceneObject>& r) {
        SceneObject* o = r.Get();
        return o && o->GetTransform().IsChildOf(gone);
    };
    for (PointerState& s : pointers_) {
        if (inside(s.press)) {
            s.press.Reset();
            s.eligibleForClick = false;
        }
        if (inside(s.drag)) {
            s.drag.Reset();
            s.dragging = false;
        }
    }
    if (inside(selected_)) selected_.Reset();
}

void EventSystem::SubmitDraws(gfx::Renderer& renderer) {
    RunPass();
    const auto& items = pass_.Items();
    const auto& batches = pass_.Batches();
    for (uint16_t b : pass_.DrawOrder()) {
        // Walks all items once per batch, which keeps their order within a batch while the batches
        // follow DrawOrder.
        const PassBatch& batch = batches[b];
        for (const PassItem& item : items) {
            // Checked at each draw, since an earlier Draw call may have switched a graphic off.
            if (item.batch != b || !item.graphic->IsActiveAndEnabled()) continue;
            GraphicDraw d;
            d.toSpace = item.toSpace;
            d.rect = item.rect;
            d.alpha = item.alpha;
            d.key = batch.key;
            d.space = batch.space;
            if (item.hasClip) d.clip = item.clip;
            item.graphic->Draw(renderer, d);
        }
    }
    EndPass();
}

void EventSystem::OnShutdown() {
    // Called while the engine walks its module list: stay registered with it, forget the world.
    if (renderer_ && gfx::Renderer::Get() == renderer_) renderer_->RemoveDrawSource(this);
    renderer_ = nullptr;
    // A later engine could sit at the same address; with this cleared, EnsureRegistered still
    // joins it.
    engine_ = nullptr;
    canvases_.clear();
    roots_.clear();
    queued_.clear();
    pointers_.clear();
    hits_.clear();
    selected_.Reset();
    while (textInputDepth_ > 0) EndTextInput();
    // Emptied after the event watch is removed, so leftover text doesn't reach the next engine.
    std::lock_guard lock(textMutex_);
    typed_.clear();
}

}  // namespace eng::ui
