// Network start time against a server on 127.0.0.1 that the test starts, and the fallbacks.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

#include "Game/Shell/TimeSystem.h"
#include "engine/core/Engine.h"
#include "support/Harness.h"
#include "support/LocalHttpServer.h"

namespace {

using eng::test::LocalHttpServer;

// Runs the fetch as start-up does, one poll per frame; waits (bounded) only for our own local server.
bool FetchFrom(testing_support::Harness& h, const std::string& url, double timeoutSeconds) {
    TimeSystem::SetSettings({url, timeoutSeconds});
    bool loaded = false;
    h.GetEngine().StartRoutine(TimeSystem::FetchNetworkTime([&loaded] { loaded = true; }));
    // The limit is real time, because the fetch waits on a real socket while the harness's frames
    // can run through faster than the server answers. The 1 ms sleep per round gives the server
    // time to do so.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!loaded && std::chrono::steady_clock::now() < giveUp) {
        h.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return loaded;
}

// A zone one hour ahead of universal time for the duration of a test.
class OneHourAheadZone {
  public:
    OneHourAheadZone() {
        // Copied into a string because setenv may invalidate the pointer getenv returned. An empty
        // optional records that TZ was not set at all, which the destructor restores by removing
        // the variable.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        // POSIX counts the offset westward, so "UTC-1" lies one hour east: 14:00 universal time is
        // 15:00 local. tzset then makes the C library read the new value.
        setenv("TZ", "UTC-1", 1);
        tzset();
    }
    ~OneHourAheadZone() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> saved_;
};

TEST(TimeSystem, ServerDateBecomesLocalStartTime) {
    // Declared first and so destroyed last: the zone holds through the fetch and the comparison,
    // until the server and the harness are gone.
    OneHourAheadZone zone;
    testing_support::Harness h;
    LocalHttpServer server(LocalHttpServer::Reply("200 OK", "Date: Tue, 05 Mar 2024 14:07:09 GMT\r\n", "ok"));
    ASSERT_TRUE(FetchFrom(h, server.Url(), 5.0));
    EXPECT_EQ(TimeSystem::StandardTime(), eng::DateTime(2024, 3, 5, 15, 7, 9));
}

// Every failure falls back to the device clock, converted to local time.
TEST(TimeSystem, FailuresFallBackToTheDeviceClock) {
    struct Case {
        const char* name;
        std::optional<std::string> reply;  // nullopt: accepts and never answers (time-out)
        bool refuse;
    };
    // The 503 case carries this valid date on purpose: if the status were ignored, the start time
    // would be in March 2024 and fall below the device clock read before the fetch.
    const std::string goodDate = "Date: Tue, 05 Mar 2024 14:07:09 GMT\r\n";
    const Case cases[] = {
        {"unparsable date", LocalHttpServer::Reply("200 OK", "Date: 2024-03-05 14:07:09\r\n", ""), false},
        {"no date header", LocalHttpServer::Reply("200 OK", "X-Other: 1\r\n", ""), false},
        {"error status", LocalHttpServer::Reply("503 Service Unavailable", goodDate, ""), false},
        {"time-out", std::nullopt, false},
        {"connection refused", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::Harness h;
        std::string url;
        // Each case fills just one of the two. Both live to the end of the round, so the server or
        // the refusing port is still there while the fetch runs.
        std::optional<LocalHttpServer> server;
        std::optional<eng::test::RefusingPort> refusing;
        if (c.refuse) {
            refusing.emplace();
            url = "http://127.0.0.1:" + std::to_string(refusing->Port()) + "/";
        } else {
            server.emplace(c.reply);
            url = server->Url();
        }
        // The fallback reads the clock at some moment during the fetch, so the result is bracketed
        // by a reading on either side instead of compared with one value.
        const eng::DateTime before = eng::DateTime::UtcNow().ToLocalFromUtc();
        ASSERT_TRUE(FetchFrom(h, url, 0.5));
        const eng::DateTime after = eng::DateTime::UtcNow().ToLocalFromUtc();
        EXPECT_GE(TimeSystem::StandardTime(), before);
        EXPECT_LE(TimeSystem::StandardTime(), after);
    }
}

TEST(TimeSystem, CurrentTimeAdvancesByRealSecondsAndAbsencesAreNeverNegative) {
    testing_support::Harness h;
    LocalHttpServer server(LocalHttpServer::Reply("200 OK", "Date: Tue, 05 Mar 2024 14:07:09 GMT\r\n", ""));
    ASSERT_TRUE(FetchFrom(h, server.Url(), 5.0));
    const eng::DateTime start = TimeSystem::GetCurTime();
    for (int i = 0; i < 360; ++i) h.RunFrame(0.25);  // 90 s on the virtual real-time clock
    const eng::TimeSpan passed = TimeSystem::GetCurTime() - start;
    // One tick of tolerance covers rounding when the frame times are summed and converted.
    EXPECT_NEAR(static_cast<double>(passed.Ticks()), 90.0 * eng::TimeSpan::kTicksPerSecond, 1.0);

    // No frame runs between the two readings, so the virtual clock stands still and the spans
    // match exactly.
    EXPECT_EQ(TimeSystem::TimeSince(start).Ticks(), passed.Ticks());
    // A moment five hours ahead would give minus five hours; the expected span is zero.
    const eng::DateTime future = TimeSystem::GetCurTime() + eng::TimeSpan::FromHours(5);
    EXPECT_EQ(TimeSystem::TimeSince(future), eng::TimeSpan{});
}

}  // namespace
