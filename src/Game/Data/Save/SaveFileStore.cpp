#include "Game/Data/Save/SaveFileStore.h"

#include "Game/Data/Save/SaveFileReader.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {
// Beyond this many kept files the newest refused one replaces the last slot.
constexpr int kMaxSetAsideSlots = 100;
}  // namespace

std::optional<SavedState> SaveFileStore::ReadOrSetAside(const std::string& path) {
    if (!eng::Files::Exists(path)) return std::nullopt;
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = eng::Files::ReadAll(path, &error);
    if (!bytes) {
        eng::Log::Errorf("Save file {} could not be read ({}); starting from a fresh state", path, error);
        return std::nullopt;
    }
    std::string whyNot;
    std::optional<SavedState> state = SaveFileReader::Read(*bytes, &whyNot);
    if (state) return state;

    const std::string aside = SetAsidePath(path);
    if (eng::Files::Rename(path, aside, &error)) {
        eng::Log::Errorf("Save file {} is damaged ({}); kept as {}, starting from a fresh state", path, whyNot,
                         aside);
    } else {
        eng::Log::Errorf("Save file {} is damaged ({}) and could not be moved aside ({}); starting from a fresh state",
                         path, whyNot, error);
    }
    return std::nullopt;
}

bool SaveFileStore::Write(const std::string& path, std::span<const uint8_t> bytes) {
    std::string error;
    if (eng::Files::WriteAtomic(path, bytes, &error)) return true;
    eng::Log::Errorf("Save file {} could not be written: {}", path, error);
    return false;
}

std::string SaveFileStore::SetAsidePath(const std::string& path) {
    std::string candidate = path + ".bad";
    for (int slot = 2; slot <= kMaxSetAsideSlots && eng::Files::Exists(candidate); ++slot)
        candidate = path + ".bad." + std::to_string(slot);
    return candidate;
}
