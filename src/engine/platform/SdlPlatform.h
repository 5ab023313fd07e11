#pragma once
// Owns SDL's video subsystem and the window (or none, headless) and pumps platform events each frame:
// minimise and focus loss send the app to the background, restore and focus gain bring it back, and
// closing the window or a quit signal (QuitSignals) is a normal quit (Engine::Quit: background first,
// so the game saves). Other modules (renderer, input) listen to the raw events.
#include <SDL.h>
#include <functional>
#include <string>
#include <vector>
#include "engine/core/EngineModule.h"

namespace eng {

class SdlPlatform : public EngineModule {
  public:
    struct Options {
        bool window = true;
        int width = 540;   // pixels
        int height = 960;  // pixels
    };

    SdlPlatform() = default;
    ~SdlPlatform() override;

    // Fails with a reason (SDL error) and leaves nothing half-open. The window is titled by AppIdentity.
    // It opens on whatever video driver SDL picked, offscreen included (tests); whether a display is
    // there to show it is the executable's question.
    bool Open(const Options& options, std::string* error);
    void Close();

    SDL_Window* Window() const { return window_; }
    bool HasWindow() const { return window_ != nullptr; }

    using EventListener = std::function<void(const SDL_Event&)>;
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);

    void OnPollEvents() override;
    void OnShutdown() override { Close(); }

    // Applies the window rules to one event (exposed for tests).
    void HandleEvent(const SDL_Event& event);

  private:
    SDL_Window* window_ = nullptr;
    bool videoInitialised_ = false;
    std::vector<std::pair<int, EventListener>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace eng
