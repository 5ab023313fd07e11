// SIGINT and SIGTERM quit the way closing the window does: the platform module notices the signal at its
// next poll and goes to the background, then quits. A second one ends the process, whether or not SDL's
// event loop started in between. Each case runs in a forked child, whose handlers and death stay its own.
#include "engine/platform/QuitSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/SdlPlatform.h"
#include "support/ForkedChild.h"

namespace eng {
namespace {

using testing_support::ForkedChild;

std::string* g_pauses = nullptr;

class PauseRecorder : public Component {
  protected:
    void OnApplicationPause(bool paused) override { *g_pauses += paused ? "Pause " : "Resume "; }
};

TEST(QuitSignals, TheFirstQuitsThroughTheBackgroundTheSecondEndsTheProcess) {
    struct Case {
        int signal;
        bool ignoredBefore;  // as a game started in the background of a script inherits SIGINT
    } cases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGINT, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(QuitSignals::Name(c.signal)) + (c.ignoredBefore ? " ignored before" : ""));
        ForkedChild child([&c](ForkedChild::Channel& parent) {
            if (c.ignoredBefore) std::signal(c.signal, SIG_IGN);
            Log::SetStderr(false);
            QuitSignals::Install();
            std::string pauses;
            g_pauses = &pauses;
            SdlPlatform platform;  // not open: signals are polled all the same
            Engine engine({true, false});
            engine.AddModule(&platform);
            SceneObject::Create("O")->AddComponent<PauseRecorder>();
            engine.Tick(1.0 / 60);
            std::raise(c.signal);
            parent.WriteLine(engine.QuitRequested() ? "quit before the poll" : "running");
            engine.Tick(1.0 / 60);
            parent.WriteLine(pauses + (engine.QuitRequested() ? "quit" : "running"));
            parent.WriteLine(QuitSignals::Take() == 0 ? "taken" : "still pending");
            // SDL's event loop starts only now, with the signal back at its default.
            std::string error;
            if (!platform.Open({.window = false}, &error)) parent.WriteLine(error);
            parent.WriteLine("second");
            std::raise(c.signal);
            parent.WriteLine("survived the second");
            return 0;
        });
        EXPECT_EQ(child.ReadLine(), "running");
        EXPECT_EQ(child.ReadLine(), "Pause quit");
        EXPECT_EQ(child.ReadLine(), "taken");
        EXPECT_EQ(child.ReadLine(), "second");
        const ForkedChild::End end = child.Wait();
        EXPECT_FALSE(end.exited);
        EXPECT_EQ(end.signal, c.signal);
    }
}

}  // namespace
}  // namespace eng
