#pragma once
// The save file on disk. A file the reader refuses is never deleted and never blocks start-up: it is
// renamed to "<path>.bad" (or "<path>.bad.2", ... when older ones are already kept), an error is logged,
// and the caller carries on as if there were no file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "Game/Data/Save/SavedState.h"

class SaveFileStore {
public:
    // The file's state; nullopt when it is missing, unreadable or refused (a refused one is set aside).
    static std::optional<SavedState> ReadOrSetAside(const std::string& path);
    // Replaces the file crash-safely (temp file, fsync, rename); false, with an error logged, on failure.
    static bool Write(const std::string& path, std::span<const uint8_t> bytes);
    // Where a refused file at `path` goes: the first of "<path>.bad", "<path>.bad.2", ... not taken.
    static std::string SetAsidePath(const std::string& path);
};
