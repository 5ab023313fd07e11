#pragma once
// The back-end SDK's document-database client; only its settings matter to the game. Thread-safe.
#include <mutex>

namespace eng::backend {

struct DatabaseSettings {
    bool persistenceEnabled = true;  // keep an on-device cache of documents
};

class Database {
  public:
    void SetSettings(const DatabaseSettings& settings) {
        std::lock_guard lock(mutex_);
        settings_ = settings;
    }
    DatabaseSettings Settings() const {
        std::lock_guard lock(mutex_);
        return settings_;
    }

  private:
    mutable std::mutex mutex_;
    DatabaseSettings settings_;
};

}  // namespace eng::backend
