#pragma once
// The save file on disk. A file that cannot be used (unreadable, too large, or refused by the reader) is
// never deleted and never blocks start-up: it is renamed to "<path>.bad", or "<path>.bad.2", ".bad.3",
// ... when older ones are already kept. Every set-aside file is kept, under a name of its own; none is
// ever replaced. An error is logged, and the caller carries on as if there were no file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Game/Data/Save/SavedState.h"

class SaveFileStore {
  public:
    // The file's state. nullopt when it is missing (*problem left empty) or cannot be used (*problem says
    // why). A file larger than SaveLimits::kMaxFileBytes is refused before any of it is read. Moves
    // nothing.
    static std::optional<SavedState> Read(const std::string& path, std::string* problem);
    // Read, then a file that cannot be used is set aside. `whatNext` ends the logged error: what the game
    // does without the file ("starting from a fresh state", "using .../Master.dat").
    static std::optional<SavedState> ReadOrSetAside(const std::string& path, std::string_view whatNext);
    // Moves a file that cannot be used to SetAsidePath and logs one error naming both, the problem and
    // `whatNext`. False when it could not be moved (also logged).
    static bool SetAside(const std::string& path, std::string_view problem, std::string_view whatNext);
    // Replaces the file crash-safely (temp file, fsync, rename). nullopt when written, else why not; the
    // old file is then left as it was. Logs nothing: the owner reports failures once, not at every save.
    static std::optional<std::string> Write(const std::string& path, std::span<const uint8_t> bytes);
    // Where a file at `path` is set aside: the first of "<path>.bad", "<path>.bad.2", ... not taken.
    static std::string SetAsidePath(const std::string& path);
};
