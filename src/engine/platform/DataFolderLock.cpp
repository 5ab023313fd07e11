#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicWriteTemp.h"

namespace eng {
namespace {

struct Held {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<const DataFolderLock>> byFolder;
};

Held& TheHeld() {
    static Held* held = new Held;  // never destroyed: handles may be released during static destruction
    return *held;
}

// One key per folder however it is spelled ("data", "./data/", a symlink to it).
std::string FolderKey(const std::string& folder) {
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::canonical(folder, ec);
    return ec ? std::filesystem::absolute(folder, ec).lexically_normal().string() : canonical.string();
}

// The holder writes its pid into the lock file so that a refused process can say who holds it.
void WriteOwnPid(int fd) {
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
}

std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return "another process";
    std::string_view pid(text, static_cast<size_t>(got));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.remove_suffix(1);
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string_view::npos)
        return "another process";
    return fmt::format("another process (pid {})", pid);
}

}  // namespace

std::shared_ptr<const DataFolderLock> DataFolderLock::Acquire(const std::string& folder,
                                                              std::string_view lockFileName,
                                                              std::string* whyNot) {
    Held& held = TheHeld();
    std::lock_guard guard(held.mutex);
    const std::string key = FolderKey(folder) + "/" + std::string(lockFileName);
    // A forked child inherits the table but is another process: the lock is its parent's, not its own.
    if (std::shared_ptr<const DataFolderLock> existing = held.byFolder[key].lock();
        existing && existing->ownerPid_ == ::getpid())
        return existing;

    const std::string lockPath = (std::filesystem::path(folder) / lockFileName).string();
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (whyNot)
            *whyNot = fmt::format("cannot open the lock file {}: {}", lockPath,
                                  std::generic_category().message(errno));
        return nullptr;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int e = errno;
        if (whyNot) {
            *whyNot = e == EWOULDBLOCK
                          ? fmt::format("the data folder {} is in use by {}", folder, HolderOf(fd))
                          : fmt::format("cannot lock {}: {}", lockPath, std::generic_category().message(e));
        }
        ::close(fd);
        return nullptr;
    }
    WriteOwnPid(fd);
    std::shared_ptr<const DataFolderLock> lock(new DataFolderLock(folder, fd, ::getpid()));
    held.byFolder[key] = lock;
    // Nobody else writes here now, so any temporary of another process is a leftover of a killed one.
    if (const int removed = AtomicWriteTemp::RemoveStale(folder); removed > 0)
        Log::Infof("Files: removed {} temporary file(s) that an interrupted write left in {}", removed,
                   folder);
    return lock;
}

DataFolderLock::~DataFolderLock() {
    // Closing the descriptor releases the lock. The lock file stays: deleting it would let a third
    // process lock a new file while a second still waits on the old one.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace eng
