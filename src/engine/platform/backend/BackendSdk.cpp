/*
 * Gives each dependency check its own thread, which sleeps for the configured delay and then
 * reports the configured result. Shutdown sets stopping_ and signals the condition variable the
 * checks sleep on, then joins them.
 */
#include "engine/platform/backend/BackendSdk.h"

#include <algorithm>
#include <chrono>

namespace eng::backend {

std::string_view ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::Missing:
            return "Missing";
        case DependencyStatus::UpdateRequired:
            return "UpdateRequired";
        case DependencyStatus::Disabled:
            return "Disabled";
        case DependencyStatus::Unavailable:
            return "Unavailable";
    }
    return "Unknown";
}

BackendSdk::~BackendSdk() {
    Shutdown();
}

void BackendSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onChecked) {
    // Held while the thread is stored, so Shutdown either finds it in checks_ or has already set
    // stopping_ and none starts.
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    checks_.emplace_back([this, report = std::move(onChecked)]() mutable { RunCheck(std::move(report)); });
}

void BackendSdk::RunCheck(std::function<void(DependencyStatus)> onChecked) {
    const auto delay = std::chrono::duration<double>(std::max(0.0, settings_.checkDelaySeconds));
    {
        // The wait returns true only when stopping_ is set; the lock ends with this block, so the
        // report may itself call Shutdown.
        std::unique_lock lock(mutex_);
        // Shutdown wakes the wait early, so a long delay never holds it up.
        if (stopRequested_.wait_for(lock, delay, [this] { return stopping_; })) return;
    }
    if (onChecked) onChecked(settings_.checkResult);
}

void BackendSdk::Shutdown() {
    std::vector<std::thread> checks;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // The threads are taken out under the lock but joined without it, since a waking check
        // needs mutex_ to finish its wait.
        checks.swap(checks_);
        stopRequested_.notify_all();
    }
    const auto self = std::this_thread::get_id();
    for (std::thread& check : checks) {
        if (check.get_id() == self) {
            std::lock_guard lock(mutex_);
            checks_.push_back(std::move(check));  // cannot join itself: left for the destructor
        } else if (check.joinable()) {
            check.join();
        }
    }
}

}  // namespace eng::backend
