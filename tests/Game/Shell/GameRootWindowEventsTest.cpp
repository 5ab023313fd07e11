// Closing the window and minimising it, as SDL reports them to the platform module: each stamps the last
// login and writes the save in the frame that sees the event, and the next start of the game goes on
// from that file.
#include <SDL.h>
#include <gtest/gtest.h>

#include "Game/Shell/ShellTestKit.h"
#include "engine/platform/SdlPlatform.h"

namespace {

using shell_test::Game;

TEST(RootWindowEvents, CloseAndMinimiseSaveWhatTheNextStartPlaysOn) {
    struct Case {
        const char* name;
        Uint32 type;
        SDL_WindowEventID windowEvent;
        bool quits;
    } cases[] = {
        {"window closed", SDL_QUIT, SDL_WINDOWEVENT_NONE, true},
        {"window minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> saved;
        eng::DateTime stamped;
        {
            eng::SdlPlatform platform;  // outlives the game's engine, whose shutdown closes it
            Game game;
            std::string error;
            ASSERT_TRUE(platform.Open({.window = false}, &error)) << error;
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            game.H().GetEngine().AddModule(&platform);
            ASSERT_TRUE(game.BootToStage());
            game.H().RunSeconds(1.0);
            game.Mode().SetMoney(eng::BigInteger(4242));
            // Whatever an earlier save wrote is gone: only the event can write the file now.
            std::filesystem::remove(game.SavePath());

            SDL_Event event{};
            event.type = c.type;
            event.window.event = static_cast<Uint8>(c.windowEvent);
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
            game.H().RunFrames(1);

            EXPECT_TRUE(game.H().GetEngine().InBackground());
            EXPECT_EQ(game.H().GetEngine().QuitRequested(), c.quits);
            ASSERT_TRUE(eng::Files::Exists(game.SavePath()));
            EXPECT_EQ(game.CountLog("progress saved on going to the background"), 1);
            stamped = game.Mode().GetLastLoginTime();
            EXPECT_GT(stamped, shell_test::kStartTime);
            saved = game.SaveBytes();
        }
        Game again({.save = saved});
        ASSERT_TRUE(again.BootToStage());
        EXPECT_EQ(again.Mode().GetMoney().Value(), 4242);
        EXPECT_EQ(again.Mode().GetLastLoginTime(), stamped);
        EXPECT_EQ(again.CountLog("first-run grant"), 0);
    }
}

}  // namespace
