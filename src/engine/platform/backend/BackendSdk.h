#pragma once
// Stand-in for the mobile back-end SDK: an asynchronous dependency check reported from the SDK's own
// thread (the game only logs it), the default app instance, and the document-database settings.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/backend/Database.h"
#include "engine/platform/backend/DependencyStatus.h"

namespace eng::backend {

struct BackendSettings {
    DependencyStatus checkResult = DependencyStatus::Available;  // what every check reports
    double checkDelaySeconds = 0.05;                             // seconds before a check reports, 0–1
};

struct App {
    std::string name;  // "[DEFAULT]" for the default instance
};

class BackendSdk {
  public:
    BackendSdk() = default;
    explicit BackendSdk(BackendSettings settings) : settings_(settings) {}
    // Shutdown(). Must not run on a check's thread (from its report).
    ~BackendSdk();
    BackendSdk(const BackendSdk&) = delete;
    BackendSdk& operator=(const BackendSdk&) = delete;

    // Starts a check on a thread of its own; onChecked runs on that thread after checkDelaySeconds,
    // unless Shutdown comes first. Ignored after Shutdown.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onChecked);

    // Thread-safe; what a successful check lets the game fetch.
    const App& DefaultApp() const { return defaultApp_; }
    Database& GetDatabase() { return database_; }

    // Ends pending checks without their reports and joins their threads; a report already running is
    // waited for. From a report it only stops the others; the join waits for the destructor.
    void Shutdown();

  private:
    void RunCheck(std::function<void(DependencyStatus)> onChecked);

    const BackendSettings settings_{};
    const App defaultApp_{"[DEFAULT]"};
    Database database_;

    std::mutex mutex_;
    std::condition_variable stopRequested_;
    bool stopping_ = false;
    std::vector<std::thread> checks_;  // guarded by mutex_ while starting; joined by Shutdown
};

}  // namespace eng::backend
