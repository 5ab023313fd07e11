/*
 * Loading goes from an existence check through a size-capped read to SaveFileReader. The problem
 * text carries the verdict: it stays empty for a missing file and is filled for an unusable one,
 * and ReadOrSetAside relies on that difference to decide whether to rename the file. Writing is
 * one atomic replace whose error text is handed back. No state is kept between calls.
 */
#include "Game/Data/Save/SaveFileStore.h"

#include "Game/Data/Save/SaveFileReader.h"
#include "Game/Data/Save/SaveLimits.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

std::optional<SavedState> SaveFileStore::Read(const std::string& path, std::string* problem) {
    if (!eng::Files::Exists(path)) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes =
        eng::Files::ReadAllUpTo(path, SaveLimits::kMaxFileBytes, problem);
    if (!bytes) return std::nullopt;
    return SaveFileReader::Read(*bytes, problem);
}

std::optional<SavedState> SaveFileStore::ReadOrSetAside(const std::string& path, std::string_view whatNext) {
    std::string problem;
    std::optional<SavedState> state = Read(path, &problem);
    // A missing file gives nullopt too, so the empty problem is what keeps a first start from
    // renaming a file that is not there.
    if (!state && !problem.empty()) SetAside(path, problem, whatNext);
    return state;
}

bool SaveFileStore::SetAside(const std::string& path, std::string_view problem, std::string_view whatNext) {
    const std::string aside = SetAsidePath(path);
    std::string error;
    if (eng::Files::Rename(path, aside, &error)) {
        eng::Log::Errorf("Save file {} cannot be used ({}); kept as {}, {}", path, problem, aside, whatNext);
        return true;
    }
    eng::Log::Errorf("Save file {} cannot be used ({}) and could not be moved aside ({}); {}", path, problem,
                     error, whatNext);
    return false;
}

std::optional<std::string> SaveFileStore::Write(const std::string& path, std::span<const uint8_t> bytes) {
    std::string error;
    if (eng::Files::WriteAtomic(path, bytes, &error)) return std::nullopt;
    return error;
}

std::string SaveFileStore::SetAsidePath(const std::string& path) {
    std::string candidate = path + ".bad";
    // With "Master.dat.bad" and "Master.dat.bad.2" already present, the loop stops at slot 3 and
    // "Master.dat.bad.3" is returned.
    for (int slot = 2; eng::Files::Exists(candidate); ++slot)
        candidate = path + ".bad." + std::to_string(slot);
    return candidate;
}
