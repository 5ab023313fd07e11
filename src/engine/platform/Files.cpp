/*
 * Finds the data folder and reads, writes, renames and deletes whole files through POSIX calls.
 * The folder lives in one mutex-guarded state: SetDataDir stores an override and clears the
 * result, and the next DataDir call resolves and creates it again. Text functions wrap the byte
 * functions, so reads end in ReadAllUpTo and writes in WriteAtomic. Fail takes errno as a value,
 * because cleanup calls such as close and unlink may change it before the message is built.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/AppIdentity.h"
#include "engine/platform/AtomicWriteTemp.h"

namespace eng {
namespace {

struct DataDirState {
    std::mutex mutex;
    std::string override;
    std::string resolved;  // empty until first asked for
};

// Built on first use, so it is ready even if another static initialiser asks for the folder.
DataDirState& TheDataDir() {
    static DataDirState state;
    return state;
}

// Stops at one character so that the root "/" survives; "saves//" becomes "saves".
std::string StripTrailingSlashes(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string ResolveDataDir(const std::string& override) {
    if (!override.empty()) return StripTrailingSlashes(override);
    const AppIdentity identity = AppIdentity::Get();
    if (!identity.dataDirVariable.empty()) {
        // A variable that is set but empty counts as not set, and the search goes on.
        if (const char* env = std::getenv(identity.dataDirVariable.c_str());
            env != nullptr && env[0] != '\0') {
            return StripTrailingSlashes(env);
        }
    }
    if (char* pref = SDL_GetPrefPath(identity.organisation.c_str(), identity.application.c_str())) {
        // SDL's path ends in a separator, and its buffer must go back through SDL_free, so the
        // text is copied first.
        std::string dir = StripTrailingSlashes(pref);
        SDL_free(pref);
        return dir;
    }
    // Without a home folder there is nowhere better; saving still works next to the game.
    Log::Warningf("Files: no per-user data folder ({}); using ./{}", SDL_GetError(),
                  identity.fallbackDataDir);
    return identity.fallbackDataDir;
}

// Fills *error (when asked) with "<what> <path>: <errno text>" and returns false.
bool Fail(std::string* error, std::string_view what, const std::string& path, int errnoValue) {
    if (error != nullptr) {
        *error = std::string(what) + " " + path + ": " + std::generic_category().message(errnoValue);
    }
    return false;
}

// "saves/game.json" gives "saves". A bare "game.json" has no parent part, so "." stands for the
// current folder.
std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// write may take fewer bytes than offered: if it takes 4 of 10, the span shrinks to the last 6 and
// the loop goes on. On false, errno is still that of the failed write, and the caller must save it
// before closing.
bool WriteFully(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

// The rename is only durable once the folder entry is on disk. Some file systems cannot sync a folder;
// the new file is already in place by then, so that is a warning, not a failed write.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warningf("Files: cannot open folder {} to sync it: {}", folder,
                      std::generic_category().message(errno));
        return;
    }
    // EINVAL and ENOTSUP are how a file system says it cannot sync a folder, so they pass without
    // a warning.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
        Log::Warningf("Files: cannot sync folder {}: {}", folder, std::generic_category().message(errno));
    }
    ::close(fd);
}

}  // namespace

void Files::SetDataDir(std::string dir) {
    DataDirState& state = TheDataDir();
    std::lock_guard lock(state.mutex);
    state.override = std::move(dir);
    // Empty marks the folder as unresolved, so the next DataDir call runs ResolveDataDir with the
    // new override.
    state.resolved.clear();
}

const std::string& Files::DataDir() {
    DataDirState& state = TheDataDir();
    std::lock_guard lock(state.mutex);
    if (state.resolved.empty()) {
        state.resolved = ResolveDataDir(state.override);
        std::error_code ec;
        // An existing folder is no error here. After a failure the path is still kept and
        // returned, so later calls do not try to create it again.
        std::filesystem::create_directories(state.resolved, ec);
        if (ec) Log::Errorf("Files: cannot create data folder {}: {}", state.resolved, ec.message());
    }
    return state.resolved;
}

std::string Files::PathInData(std::string_view name) {
    std::string path = DataDir();
    path += '/';
    path += name;
    return path;
}

std::optional<std::vector<uint8_t>> Files::ReadAll(const std::string& path, std::string* error) {
    // No size_t can exceed SIZE_MAX, so this limit never refuses a file.
    return ReadAllUpTo(path, SIZE_MAX, error);
}

std::optional<std::vector<uint8_t>> Files::ReadAllUpTo(const std::string& path, size_t maxBytes,
                                                       std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, "cannot open", path, errno);
        return std::nullopt;
    }
    auto tooLarge = [&](uint64_t size) {
        ::close(fd);
        if (error != nullptr)
            *error = fmt::format("{} is too large ({} bytes, at most {})", path, size, maxBytes);
        return std::nullopt;
    };
    std::vector<uint8_t> bytes;
    struct stat info {};
    // The size is checked before anything is read, so a huge file costs neither time nor memory.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        if (static_cast<uint64_t>(info.st_size) > maxBytes)
            return tooLarge(static_cast<uint64_t>(info.st_size));
        bytes.reserve(static_cast<size_t>(info.st_size));
    }
    // Read to the end rather than trusting the size: the file may change while we read it.
    uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            // The message is built before close, which could overwrite errno.
            Fail(error, "cannot read", path, errno);
            ::close(fd);
            return std::nullopt;
        }
        // Checked before the insert, so the buffer never holds more than maxBytes. With a limit of
        // 100000, a first chunk of 65536 passes; a second of 40000 would make 105536 and is
        // refused. Exactly maxBytes is allowed.
        if (bytes.size() + static_cast<size_t>(got) > maxBytes)
            return tooLarge(bytes.size() + static_cast<size_t>(got));
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> Files::ReadText(const std::string& path, std::string* error) {
    std::optional<std::vector<uint8_t>> bytes = ReadAll(path, error);
    if (!bytes) return std::nullopt;
    // Bytes are taken as they are, with no encoding check or line-end conversion. An empty file
    // gives an empty string, not nullopt.
    return std::string(bytes->begin(), bytes->end());
}

bool Files::WriteAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    // A name of this write alone; O_EXCL never truncates another writer's file. A taken name can only be
    // a leftover of a dead process whose pid was reused: move on to the next one.
    std::string temp = AtomicWriteTemp::NameFor(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Up to eight further names, nine in all. Any error other than EEXIST ends the loop at once,
    // since a new name would not help.
    for (int attempt = 0; fd < 0 && errno == EEXIST && attempt < 8; ++attempt) {
        temp = AtomicWriteTemp::NameFor(path);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    }
    // Not through abandon: no temporary of ours exists yet, and after EEXIST the name belongs to
    // someone else's file, which must not be unlinked.
    if (fd < 0) return Fail(error, "cannot create", temp, errno);

    // For failures once the temporary exists. The errno value arrives as an argument, so unlink
    // cannot disturb it.
    auto abandon = [&](std::string_view what, const std::string& failedPath, int errnoValue) {
        ::unlink(temp.c_str());
        return Fail(error, what, failedPath, errnoValue);
    };
    if (!WriteFully(fd, bytes)) {
        const int e = errno;
        ::close(fd);
        return abandon("cannot write", temp, e);
    }
    // Must come before the rename; otherwise a crash could leave the target name on a file whose
    // bytes never reached the disk.
    if (::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        return abandon("cannot sync", temp, e);
    }
    // The descriptor is not closed a second time after a failure, since its number may already
    // belong to another file.
    if (::close(fd) != 0) return abandon("cannot close", temp, errno);
    // The temporary lies beside the target, so both are on one file system and rename can swap the
    // name in a single step. A reader sees the old file or the new one.
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("cannot replace", path, errno);
    SyncFolder(FolderOf(path));
    return true;
}

bool Files::WriteTextAtomic(const std::string& path, std::string_view text, std::string* error) {
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    return WriteAtomic(path, std::span<const uint8_t>(data, text.size()), error);
}

bool Files::Exists(const std::string& path) {
    // stat follows symlinks: a folder counts as existing, a dangling link does not. Other
    // failures, such as a parent folder that may not be searched, also give false.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool Files::Delete(const std::string& path, std::string* error) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    return Fail(error, "cannot delete", path, errno);
}

bool Files::Rename(const std::string& from, const std::string& to, std::string* error) {
    // Works only within one file system; across two, rename fails with EXDEV and nothing is
    // copied.
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    return Fail(error, "cannot rename", from + " to " + to, errno);
}

}  // namespace eng
