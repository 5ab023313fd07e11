/*
 * Checks that a dependency check hands its configured status to a callback on another thread, and
 * that shutting down drops checks still waiting. Callbacks append to a mutex-guarded collector,
 * while the test thread blocks on a condition variable until enough reports have come or five
 * seconds pass. The collector is declared before the SDK object in both tests, so it is destroyed
 * after it.
 */
#include "engine/platform/backend/BackendSdk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng::backend {
namespace {

struct Report {
    DependencyStatus status;
    std::thread::id thread;
};

// Reports arrive on the check's thread; the test waits for them with a bounded wait.
class Reports {
  public:
    // The returned function captures this, so the collector must outlive any check that may still
    // call it.
    std::function<void(DependencyStatus)> Callback() {
        return [this](DependencyStatus status) {
            std::lock_guard lock(mutex_);
            reports_.push_back({status, std::this_thread::get_id()});
            arrived_.notify_all();
        };
    }
    std::vector<Report> WaitFor(size_t count) {
        std::unique_lock lock(mutex_);
        // On timeout this falls through with whatever has arrived, so callers must check the size
        // of the result.
        arrived_.wait_for(lock, std::chrono::seconds(5), [&] { return reports_.size() >= count; });
        return reports_;
    }
    size_t Count() {
        std::lock_guard lock(mutex_);
        return reports_.size();
    }

  private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Report> reports_;
};

TEST(BackendSdkTest, CheckReportsTheConfiguredStatusFromAThreadOfItsOwn) {
    for (DependencyStatus status :
         {DependencyStatus::Available, DependencyStatus::Missing, DependencyStatus::UpdateRequired,
          DependencyStatus::Disabled, DependencyStatus::Unavailable}) {
        SCOPED_TRACE(std::string(ToString(status)));
        Reports reports;
        BackendSdk sdk(BackendSettings{status, 0.0});
        sdk.CheckAndFixDependenciesAsync(reports.Callback());
        // A second check while the first may still be running must give a report of its own, not
        // share one.
        sdk.CheckAndFixDependenciesAsync(reports.Callback());

        const std::vector<Report> got = reports.WaitFor(2);
        ASSERT_EQ(got.size(), 2u);
        for (const Report& r : got) {
            EXPECT_EQ(r.status, status);
            EXPECT_NE(r.thread, std::this_thread::get_id());
        }
        sdk.Shutdown();
        // Counted again after Shutdown, so a report delivered twice or late would show up as a
        // third.
        EXPECT_EQ(reports.Count(), 2u);
    }
}

TEST(BackendSdkTest, ShutdownEndsPendingChecksWithoutTheirReports) {
    // An hour-long delay: a Shutdown that did not cut the wait short would hang here.
    const BackendSettings slow{DependencyStatus::Available, 3600.0};
    Reports reports;
    {
        BackendSdk sdk(slow);
        sdk.CheckAndFixDependenciesAsync(reports.Callback());
        sdk.Shutdown();
        sdk.CheckAndFixDependenciesAsync(reports.Callback());  // ignored once shut down
        // Repeating Shutdown must be harmless, with nothing left to end.
        sdk.Shutdown();
    }
    {
        BackendSdk sdk(slow);
        sdk.CheckAndFixDependenciesAsync(reports.Callback());
    }  // the destructor shuts down the same way
    EXPECT_EQ(reports.Count(), 0u);
}

}  // namespace
}  // namespace eng::backend
