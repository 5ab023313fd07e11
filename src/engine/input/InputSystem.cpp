#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlPlatform.h"

namespace eng::input {

namespace {
InputSystem* g_current = nullptr;

int64_t FingerSource(SDL_TouchID device, SDL_FingerID finger) {
    return static_cast<int64_t>(static_cast<uint64_t>(device) * 0x9E3779B97F4A7C15ull) ^ static_cast<int64_t>(finger);
}
}  // namespace

InputSystem::InputSystem() { g_current = this; }

InputSystem::~InputSystem() {
    Detach();
    if (g_current == this) g_current = nullptr;
}

InputSystem* InputSystem::Current() { return g_current; }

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

bool InputSystem::MousePresent() const { return mouseSeen_ || Platform::Kind() == PlatformKind::Other; }

Vec2 InputSystem::WindowPointToScreen(Uint32 windowId, float x, float y) const {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
    if (window) {
        SDL_GetWindowSize(window, &pointsW, &pointsH);
        SDL_GetWindowSizeInPixels(window, &pixelsW, &pixelsH);
    }
    if (pointsW > 0 && pointsH > 0) {
        x *= static_cast<float>(pixelsW) / static_cast<float>(pointsW);
        y *= static_cast<float>(pixelsH) / static_cast<float>(pointsH);
    }
    if (auto* r = gfx::Renderer::Get(); r && r->IsOpen()) return r->WindowToScreen({x, y});
    if (pixelsW > 0 && pixelsH > 0) {
        x *= static_cast<float>(Platform::ScreenWidth()) / static_cast<float>(pixelsW);
        y *= static_cast<float>(Platform::ScreenHeight()) / static_cast<float>(pixelsH);
    }
    return {x, static_cast<float>(Platform::ScreenHeight()) - y};
}

Vec2 InputSystem::NormalisedToScreen(float x, float y) const {
    if (auto* r = gfx::Renderer::Get(); r && r->IsOpen()) {
        int w = r->GetOptions().offscreenWidth, h = r->GetOptions().offscreenHeight;
        if (SDL_Window* window = r->GetOptions().window) SDL_GetWindowSizeInPixels(window, &w, &h);
        return r->WindowToScreen({x * static_cast<float>(w), y * static_cast<float>(h)});
    }
    return {x * static_cast<float>(Platform::ScreenWidth()), (1.f - y) * static_cast<float>(Platform::ScreenHeight())};
}

void InputSystem::HandleEvent(const SDL_Event& e) {
    using Kind = PointerEvent::Kind;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            mouseSeen_ = true;
            mousePosition_ = WindowPointToScreen(e.motion.windowID, static_cast<float>(e.motion.x),
                                                 static_cast<float>(e.motion.y));
            if (e.motion.state & SDL_BUTTON_LMASK) tracker_.Queue({Kind::Move, kMouseSource, mousePosition_});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            mouseSeen_ = true;
            mousePosition_ = WindowPointToScreen(e.button.windowID, static_cast<float>(e.button.x),
                                                 static_cast<float>(e.button.y));
            if (e.button.button == SDL_BUTTON_LEFT)
                tracker_.Queue({e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, kMouseSource, mousePosition_});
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
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::Down : e.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
            tracker_.Queue({kind, FingerSource(e.tfinger.touchId, e.tfinger.fingerId),
                            NormalisedToScreen(e.tfinger.x, e.tfinger.y)});
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                tracker_.Queue({Kind::CancelAll, 0, {}});
            return;
        case SDL_APP_WILLENTERBACKGROUND: tracker_.Queue({Kind::CancelAll, 0, {}}); return;
        default: return;
    }
}

void InputSystem::OnPollEvents() {
    // Also called while the app is in the background, where no frame runs: only a new frame advances.
    const uint64_t frame = Time::FrameCount();
    if (frame == lastFrame_) return;
    lastFrame_ = frame;
    tracker_.BeginFrame();
}

void InputSystem::OnFixedStep(float) { tracker_.EndFixedStep(); }

void InputSystem::OnShutdown() { tracker_.Reset(); }

}  // namespace eng::input
