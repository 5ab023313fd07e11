// The play-seconds counter and the one-second count-down streams, on the virtual frame clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Shell/PlayTimeSystem.h"
#include "support/Harness.h"

namespace {

TEST(PlayTimeSystem, CounterSpendsOneFramePerSecond) {
    testing_support::Harness h;
    PlayTimeSystem playTime;
    std::vector<int32_t> seen;
    auto subscription = playTime.RemainTimeProperty.Subscribe([&seen](int32_t s) { seen.push_back(s); });
    auto frame = [&] {
        h.RunFrame(0.25);
        playTime.Update();
    };
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(playTime.RemainTimeProperty.Value(), 0);
    frame();  // the fifth frame counts
    EXPECT_EQ(playTime.RemainTimeProperty.Value(), 1);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(playTime.RemainTimeProperty.Value(), 2);
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2}));
}

// Records "value@second" and "done@second" on the virtual clock (frames here stay under the engine's
// 0.333 s cap on scaled frame time, so scaled and virtual seconds agree).
struct StreamLog {
    std::vector<std::string> events;
    double now = 0;
    void Value(float v) {
        events.push_back(std::to_string(v).substr(0, 3) + "@" + std::to_string(int(now + 1e-9)));
    }
    void Done() { events.push_back("done@" + std::to_string(int(now + 1e-9))); }
};

TEST(PlayTimeSystem, CountDownEmitsEachWholeSecondThenCompletes) {
    struct Case {
        float countTime;
        double frameSeconds;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {3.f, 0.1, {"3.0@0", "2.0@1", "1.0@2", "done@3"}},
        {1.f, 0.1, {"1.0@0", "done@1"}},
        {2.5f, 0.25, {"2.5@0", "1.5@1", "0.5@2", "done@3"}},
        {0.f, 0.1, {"done@0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countTime);
        testing_support::Harness h;
        StreamLog log;
        auto subscription = PlayTimeSystem::CreateCountDownObservable(c.countTime)
                                .Subscribe([&log](float v) { log.Value(v); }, [&log] { log.Done(); });
        for (int i = 0; i < 60 && (log.events.empty() || log.events.back().rfind("done", 0) != 0); ++i) {
            log.now += c.frameSeconds;  // the time at the end of the frame about to run
            h.RunFrame(c.frameSeconds);
        }
        EXPECT_EQ(log.events, c.expected);
    }
}

TEST(PlayTimeSystem, DisposedCountDownStopsAndNeverCompletes) {
    testing_support::Harness h;
    StreamLog log;
    auto subscription = PlayTimeSystem::CreateCountDownObservable(3.f).Subscribe(
        [&log](float v) { log.Value(v); }, [&log] { log.Done(); });
    for (int i = 0; i < 11; ++i) log.now += 0.1, h.RunFrame(0.1);
    subscription.Dispose();
    for (int i = 0; i < 40; ++i) log.now += 0.1, h.RunFrame(0.1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"3.0@0", "2.0@1"}));
}

}  // namespace
