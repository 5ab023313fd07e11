/*
 * Opens and closes SDL video and the window, and turns SDL events into Engine calls. Each poll
 * drains SDL's queue through HandleEvent, which applies the quit and background rules first and
 * then passes the event to the listeners in the order they were added. A recorded quit signal is
 * looked at after that, and also when video was never opened.
 */
#include "engine/platform/SdlPlatform.h"

#include <algorithm>
#include <string>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppIdentity.h"
#include "engine/platform/QuitSignals.h"

namespace eng {

SdlPlatform::~SdlPlatform() {
    Close();
}

bool SdlPlatform::Open(const Options& options, std::string* error) {
    // Opening again starts from nothing: SDL counts subsystem starts, so a second one without a
    // quit would keep video alive after Close.
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // Set before the window is tried, so that Close on the failure path below also quits the
    // subsystem.
    videoInitialised_ = true;
    if (!options.window) return true;
    window_ = SDL_CreateWindow(AppIdentity::Get().windowTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        Close();
        return false;
    }
    return true;
}

void SdlPlatform::Close() {
    // The window goes before the subsystem that owns it. Both steps reset their state, so calling
    // Close twice, as OnShutdown and the destructor may, does no harm.
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoInitialised_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoInitialised_ = false;
    }
}

int SdlPlatform::AddEventListener(EventListener listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void SdlPlatform::RemoveEventListener(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& p) { return p.first == id; }),
        listeners_.end());
}

void SdlPlatform::HandleEvent(const SDL_Event& event) {
    Engine* engine = Engine::Instance();
    if (!engine) return;
    switch (event.type) {
        case SDL_QUIT:
            engine->Quit("the window was closed");
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine->SetInBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine->SetInBackground(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    engine->SetInBackground(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    // Once a quit is requested the app stays in the background, even if its window
                    // gets the focus back while it shuts down.
                    if (!engine->QuitRequested()) engine->SetInBackground(false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second(event);
}

void SdlPlatform::OnPollEvents() {
    if (videoInitialised_) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
    }
    if (const int signal = QuitSignals::Take()) {
        if (Engine* engine = Engine::Instance()) {
            std::string reason = std::string(QuitSignals::Name(signal)) + " received";
            engine->Quit(reason);
        }
    }
}

}  // namespace eng
