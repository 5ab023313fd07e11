// The window rules through the real event path: events pushed into SDL's queue, polled by the platform
// module at the start of a frame. Minimise and focus loss send the app to the background, restore and
// focus gain bring it back, closing the window goes to the background and then quits.
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "support/Harness.h"

namespace eng {
namespace {

std::vector<std::string>* g_pauses = nullptr;

class PauseRecorder : public Component {
  protected:
    void OnApplicationPause(bool paused) override { g_pauses->push_back(paused ? "Pause" : "Resume"); }
};

SDL_Event Close() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

TEST(SdlPlatform, WindowEventsBecomeTheBackgroundAndQuitRules) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;  // one per frame
        std::vector<std::string> pauses;
        bool background;
        bool quit;
    } cases[] = {
        {"close", {Close()}, {"Pause"}, true, true},
        {"minimise", {Window(SDL_WINDOWEVENT_MINIMIZED)}, {"Pause"}, true, false},
        {"focus lost", {Window(SDL_WINDOWEVENT_FOCUS_LOST)}, {"Pause"}, true, false},
        {"minimise, restore",
         {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED)},
         {"Pause", "Resume"},
         false,
         false},
        {"focus lost, gained",
         {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {"Pause", "Resume"},
         false,
         false},
        // Saved on the way to the background; closing then adds nothing, no frame ran since.
        {"minimise, close", {Window(SDL_WINDOWEVENT_MINIMIZED), Close()}, {"Pause"}, true, true},
        // A quitting game does not come back for the frames it has left.
        {"close, focus gained", {Close(), Window(SDL_WINDOWEVENT_FOCUS_GAINED)}, {"Pause"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> pauses;
        g_pauses = &pauses;
        SdlPlatform platform;  // outlives the engine, whose shutdown closes it
        testing_support::Harness h;
        std::string error;
        ASSERT_TRUE(platform.Open({.window = false}, &error)) << error;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        h.GetEngine().AddModule(&platform);
        SceneObject::Create("O")->AddComponent<PauseRecorder>();
        h.RunFrames(1);
        for (SDL_Event event : c.events) {
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
            h.RunFrames(1);
        }
        EXPECT_EQ(pauses, c.pauses);
        EXPECT_EQ(h.GetEngine().InBackground(), c.background);
        EXPECT_EQ(h.GetEngine().QuitRequested(), c.quit);
        // Away, no frame runs.
        const uint64_t frame = Time::FrameCount();
        h.RunFrames(2);
        EXPECT_EQ(Time::FrameCount(), c.background ? frame : frame + 2);
        g_pauses = nullptr;
    }
}

}  // namespace
}  // namespace eng
