#pragma once
// The items transport workers take off their loads at a cooking station that has no room for them
// (they go back to the item pool), by item kind, as told by the game's own log line
// "[CarryCasher] Removed fish with idx: N". The item ledger needs it for a worker that takes an item
// from a bucket and drops it within one frame: no reading in between saw the item in its load.
#include <cstdint>
#include <map>
#include <mutex>
#include <string_view>

namespace autoplay {

class WorkerDropLog {
  public:
    WorkerDropLog();
    ~WorkerDropLog();
    WorkerDropLog(const WorkerDropLog&) = delete;
    WorkerDropLog& operator=(const WorkerDropLog&) = delete;

    // The drops told since the last call, by kind; the log starts afresh.
    void TakeInto(std::map<int32_t, int32_t>& out);
    // A line of the log: counted when it tells a drop (public for the tests).
    void Hear(std::string_view line);

  private:
    std::mutex mutex;  // the log may write from other threads
    std::map<int32_t, int32_t> drops;
    int sink = -1;
};

}  // namespace autoplay
