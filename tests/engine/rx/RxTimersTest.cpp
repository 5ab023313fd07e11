// Frame-time timers driven by scripted frame steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/Timers.h"

namespace eng::rx {
namespace {

// The timers and their clocks are static state shared by the tests of the process. Resetting on
// both sides gives each test clocks at 0 and leaves no timer behind whose callback refers to
// locals of a finished test.
class RxTimers : public testing::Test {
  protected:
    void SetUp() override { Timers::ResetForTests(); }
    void TearDown() override { Timers::ResetForTests(); }
};

struct OnceCase {
    double seconds;
    std::vector<double> steps;
    int firesOnStep;  // 1-based Advance that fires it; 0 = never
};

TEST_F(RxTimers, TimerFiresOnTheStepThatReachesItsDuration) {
    // Ten doubles of 0.1 added one by one give 0.9999999999999999, just under 1.0, so the first
    // row fails if the clock compares such a raw sum with the duration. In the last row three
    // steps reach 0.999, and the fourth passes 1.0.
    const OnceCase cases[] = {
        {1.0, std::vector<double>(10, 0.1), 10},  // sums exactly: not one step late
        {0.5, {0.2, 0.2, 0.2}, 3},
        {0.4, {0.2, 0.2, 0.2}, 2},
        {0.3, {0.1, 0.1}, 0},
        {0.0, {0.0}, 1},  // never inside the call that created it, but the next Advance
        {-2.0, {0.0}, 1},
        {1.0, {0.333, 0.333, 0.333, 0.333}, 4},
    };
    for (const OnceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s over " << c.steps.size() << " steps");
        Timers::ResetForTests();
        int firedOn = 0;
        int step = 0;
        int fires = 0;
        Subscription sub = Timer(c.seconds, [&] {
            firedOn = step;
            ++fires;
        });
        for (double dt : c.steps) {
            ++step;
            // The first argument moves the scaled clock and the second the unscaled one. They are
            // equal here because the case is about durations, not time scale.
            Timers::Advance(dt, dt);
        }
        EXPECT_EQ(firedOn, c.firesOnStep);
        EXPECT_LE(fires, 1);
        // A timer that has fired ends its own subscription, so the handle stays active just in the
        // row that does not reach its duration.
        EXPECT_EQ(sub.IsActive(), c.firesOnStep == 0);
    }
}

TEST_F(RxTimers, IntervalFiresOncePerWholePeriodWithARunningCount) {
    // The running time is 0.1, 0.2, 0.3, 0.8, 1.0, 1.0, 2.0. Divided by 0.25 and rounded down,
    // that gives the totals below. The 0.5 step therefore fires twice in one Advance, and the step
    // of 0 adds nothing.
    const std::vector<double> steps{0.1, 0.1, 0.1, 0.5, 0.2, 0.0, 1.0};
    const std::vector<long> totalAfterStep{0, 0, 1, 3, 4, 4, 8};
    std::vector<long> counts;
    Subscription sub = Interval(0.25, [&](long n) { counts.push_back(n); });
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Timers::Advance(steps[i], steps[i]);
        EXPECT_EQ(static_cast<long>(counts.size()), totalAfterStep[i]) << "after step " << i;
    }
    for (std::size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(counts[i], static_cast<long>(i));
}

TEST_F(RxTimers, ScaledTimersFollowScaledTimeOnly) {
    std::vector<std::string> log;
    Subscription scaled = Timer(0.5, [&] { log.push_back("scaled"); });
    // The trailing true puts this timer on the unscaled clock.
    Subscription unscaled = Timer(
        0.5, [&] { log.push_back("unscaled"); }, true);
    Timers::Advance(0.0, 0.6);  // paused game: time scale 0
    EXPECT_EQ(log, (std::vector<std::string>{"unscaled"}));
    Timers::Advance(0.6, 0.0);
    EXPECT_EQ(log, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(RxTimers, FiringsWithinOneStepFollowTheirTimesInTheFrame) {
    std::vector<std::string> log;
    Subscription a = Timer(0.3, [&] { log.push_back("timer 0.3"); });
    Subscription b = Interval(0.2, [&](long n) { log.push_back("every 0.2 #" + std::to_string(n)); });
    Subscription c = Timer(
        0.14, [&] { log.push_back("unscaled 0.14 of 0.2"); }, true);   // 70% through
    Subscription d = Timer(0.4, [&] { log.push_back("timer 0.4"); });  // ties: creation order
    // Due times are compared as fractions of the step, since the two clocks move by different
    // amounts. Scaled 0.2, 0.3 and 0.4 of 0.5 are 40%, 60% and 80%, and unscaled 0.14 of 0.2 is
    // 70%. The interval's second firing ties with the 0.4 timer at 80% and goes first because it
    // was created first.
    Timers::Advance(0.5, 0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"every 0.2 #0", "timer 0.3", "unscaled 0.14 of 0.2",
                                             "every 0.2 #1", "timer 0.4"}));
}

TEST_F(RxTimers, DisposalFromACallbackStopsTimersDueInTheSameStep) {
    std::vector<std::string> log;
    // Declared ahead of the timers because the callbacks capture these handles by reference before
    // they are assigned.
    Subscription later;
    Subscription repeating;
    Subscription first = Timer(0.1, [&] {
        log.push_back("first");
        later.Dispose();
    });
    later = Timer(0.2, [&] { log.push_back("later"); });
    repeating = Interval(0.1, [&](long n) {
        log.push_back("tick " + std::to_string(n));
        // The callback disposes its own subscription while it runs. The step is long enough for
        // further ticks, and those must be dropped.
        if (n == 1) repeating.Dispose();
    });
    // One step covers every due time: at 0.1 "first" and "tick 0" run, and at 0.2 "later" is
    // already disposed, so "tick 1" is the last.
    Timers::Advance(1.0, 1.0);
    Timers::Advance(1.0, 1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "tick 0", "tick 1"}));
    EXPECT_EQ(Timers::ActiveCount(), 0u);
}

TEST_F(RxTimers, TimersCreatedInACallbackStartAtTheNextStep) {
    std::vector<std::string> log;
    Subscription inner;
    Subscription outer = Timer(0.1, [&] {
        log.push_back("outer");
        // Its due time is reached at once, yet it waits for the next Advance, for which a step of
        // 0 is enough.
        inner = Timer(0.0, [&] { log.push_back("inner"); });
        // Were this nested call carried out, "inner" would already be in the log at the first
        // check below.
        Timers::Advance(5.0, 5.0);  // ignored: the frame loop owns Advance
    });
    Timers::Advance(1.0, 1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
    Timers::Advance(0.0, 0.0);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(RxTimers, CountDownTicksEachStepThenCompletes) {
    std::vector<double> ticks;
    int done = 0;
    // The tick callback gets the time left, held at 0: after 0.2, 0.4 and 0.6 s it reads 0.3, 0.1
    // and 0.0 rather than -0.1. The step that reaches 0 also completes, and the fourth step adds
    // neither a tick nor a completion.
    Subscription sub = CountDown(
        0.5, [&](double remaining) { ticks.push_back(remaining); }, [&] { ++done; });
    Timers::Advance(0.2, 0.2);
    Timers::Advance(0.2, 0.2);
    EXPECT_EQ(done, 0);
    Timers::Advance(0.2, 0.2);
    Timers::Advance(0.2, 0.2);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_DOUBLE_EQ(ticks[0], 0.3);
    EXPECT_DOUBLE_EQ(ticks[1], 0.1);
    EXPECT_DOUBLE_EQ(ticks[2], 0.0);
    EXPECT_EQ(done, 1);

    done = 0;
    Subscription stopped;
    // The 0.2 step passes the whole 0.1, so tick and completion fall due together. Disposing in
    // the tick must still suppress the completion.
    stopped = CountDown(
        0.1, [&](double) { stopped.Dispose(); }, [&] { ++done; });
    Timers::Advance(0.2, 0.2);
    EXPECT_EQ(done, 0);
}

TEST_F(RxTimers, ResetDropsEveryTimer) {
    int fired = 0;
    Subscription a = Timer(0.1, [&] { ++fired; });
    Subscription b = Interval(
        0.1, [&](long) { ++fired; }, true);
    EXPECT_EQ(Timers::ActiveCount(), 2u);
    Timers::ResetForTests();
    EXPECT_EQ(Timers::ActiveCount(), 0u);
    Timers::Advance(1.0, 1.0);
    EXPECT_EQ(fired, 0);
    a.Dispose();  // handles from before the reset are inert

    Subscription c = Timer(0.5, [&] { ++fired; });  // the clocks restarted at 0
    Timers::Advance(0.5, 0.5);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace eng::rx
