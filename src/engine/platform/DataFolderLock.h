#pragma once
// Sole use of a data folder by one process. Two processes that save into one folder overwrite each other's
// progress, so the process that writes there first holds an exclusive lock (flock) on a lock file in the
// folder (its name comes from the caller) for as long as it keeps a handle; a second process is refused.
// Inside one process the lock is shared: every Acquire of the same folder and file returns the same
// handle, and the lock is released when the last handle goes (or when the process ends, however it
// ends). A forked child is another process: it does not share its parent's lock.
//
//     std::string why;
//     auto lock = DataFolderLock::Acquire(Files::DataDir(), "game.lock", &why);
//     if (!lock) { /* another process uses the folder: `why` says which */ }
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class DataFolderLock {
  public:
    // The folder's lock, taken now or already held by this process; null, with the reason in *whyNot,
    // when another process holds it or the lock file cannot be opened. The lock file holds the holder's
    // pid and stays after release. Taking the lock fresh also removes the temporary files that killed
    // writers left in the folder (AtomicWriteTemp::RemoveStale).
    static std::shared_ptr<const DataFolderLock> Acquire(const std::string& folder,
                                                         std::string_view lockFileName,
                                                         std::string* whyNot = nullptr);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::string& Folder() const { return folder_; }

  private:
    DataFolderLock(std::string folder, int fd, long ownerPid)
        : folder_(std::move(folder)), fd_(fd), ownerPid_(ownerPid) {}

    std::string folder_;
    int fd_ = -1;
    long ownerPid_ = 0;
};

}  // namespace eng
