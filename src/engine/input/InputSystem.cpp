#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlPlatform.h"

namespace eng::input {

namespace {
InputSystem* g_current = nullptr;

int64_t FingerSource(SDL_TouchID device, SDL_FingerID finger) {
    return static_cast<int64_t>(static_cast<uint64_t>(device) * 0x9E3779B97F4A7C15ull) ^
           static_cast<int64_t>(finger);
}

// The logical size SDL maps `window`'s pointer events into: that of the renderer drawing it, when it has
// one (Renderer sets it). False when there is none: SDL then leaves the events as they are.
bool LogicalSizeOf(SDL_Window* window, int& width, int& height) {
    width = height = 0;
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    if (renderer) SDL_RenderGetLogicalSize(renderer, &width, &height);
    return width > 0 && height > 0;
}
}  // namespace

InputSystem::InputSystem() {
    g_current = this;
}

InputSystem::~InputSystem() {
    Detach();
    if (g_current == this) g_current = nullptr;
}

InputSystem* InputSystem::Current() {
    return g_current;
}

void InputSystem::Attach(SdlPlatform& platform) {
    Detach();
    platform_ = &platform;
    listenerId_ = platform.AddEventListener([this](const SDL_Event& e) { HandleEvent(e); });
}

void InputSystem::Detach() {
    if (platform_) platform_->RemoveEventListener(listenerId_);
    platform_ = nullptr;
    listenerId_ = 0;
}

bool InputSystem::MousePresent() const {
    return mouseSeen_ || Platform::Kind() == PlatformKind::Other;
}

// SDL's renderer already turned the window's points into its logical pixels, letterbox and high-DPI
// included (y down); only y flips. Without such a renderer (tests, no window) they count as screen pixels.
Vec2 InputSystem::MouseToScreen(Uint32 windowId, int x, int y) const {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    int width = 0, height = 0;
    if (!LogicalSizeOf(window, width, height)) height = Platform::ScreenHeight();
    return {static_cast<float>(x), static_cast<float>(height - y)};
}

// Fingers come as 0..1 of the window; SDL's renderer rescales them to 0..1 of its logical view (those in
// the letterbox bars clamped to its edge). SDL 2 does so for every finger, whatever window it names (or
// none), so the game window's renderer decides when the named window has none.
Vec2 InputSystem::FingerToScreen(Uint32 windowId, float x, float y) const {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    int width = 0, height = 0;
    if (!LogicalSizeOf(window, width, height) &&
        !(platform_ && LogicalSizeOf(platform_->Window(), width, height))) {
        width = Platform::ScreenWidth();
        height = Platform::ScreenHeight();
    }
    return {x * static_cast<float>(width), (1.f - y) * static_cast<float>(height)};
}

void InputSystem::HandleEvent(const SDL_Event& e) {
    using Kind = PointerEvent::Kind;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            mouseSeen_ = true;
            mousePosition_ = MouseToScreen(e.motion.windowID, e.motion.x, e.motion.y);
            if (e.motion.state & SDL_BUTTON_LMASK) tracker_.Queue({Kind::Move, kMouseSource, mousePosition_});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            mouseSeen_ = true;
            mousePosition_ = MouseToScreen(e.button.windowID, e.button.x, e.button.y);
            if (e.button.button == SDL_BUTTON_LEFT)
                tracker_.Queue(
                    {e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, kMouseSource, mousePosition_});
            return;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            mouseSeen_ = true;
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            tracker_.QueueWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::Down
                              : e.type == SDL_FINGERUP ? Kind::Up
                                                       : Kind::Move;
            tracker_.Queue({kind, FingerSource(e.tfinger.touchId, e.tfinger.fingerId),
                            FingerToScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y)});
            return;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat && e.key.keysym.scancode > SDL_SCANCODE_UNKNOWN &&
                e.key.keysym.scancode < SDL_NUM_SCANCODES)
                keysQueued_.set(static_cast<size_t>(e.key.keysym.scancode));
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                tracker_.Queue({Kind::CancelAll, 0, {}});
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            tracker_.Queue({Kind::CancelAll, 0, {}});
            return;
        default:
            return;
    }
}

void InputSystem::OnPollEvents() {
    // Also called while the app is in the background, where no frame runs: only a new frame advances.
    const uint64_t frame = Time::FrameCount();
    if (frame == lastFrame_) return;
    lastFrame_ = frame;
    tracker_.BeginFrame();
    keysFrame_ = keysQueued_;
    keysQueued_.reset();
}

void InputSystem::OnFixedStep(float) {
    tracker_.EndFixedStep();
}

bool InputSystem::KeyPressed(SDL_Scancode key) const {
    return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && keysFrame_.test(static_cast<size_t>(key));
}

void InputSystem::OnShutdown() {
    tracker_.Reset();
    keysQueued_.reset();
    keysFrame_.reset();
}

}  // namespace eng::input
