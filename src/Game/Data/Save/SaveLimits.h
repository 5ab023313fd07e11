#pragma once
// What one "Master.dat" may hold. A real save is a few KiB: one stage's facilities, the upgrades, the food
// levels, a few counters and tutorial keys, amounts of a few dozen digits. The bounds sit far above that
// and cap what reading any file can cost: without them a small file whose records all point at one shared
// huge amount decodes to gigabytes. The reader refuses a file beyond them, and the owner never writes a
// state beyond them, so every file it writes reads back.
#include <cstddef>
#include <optional>
#include <string>

#include "Game/Data/Save/SavedState.h"

struct SaveLimits {
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
    // Facilities, counters, upgrades, food levels and tutorial keys together.
    static constexpr size_t kMaxRecords = 4096;
    // Every text decoded: the amounts, counter keys, tutorial keys and the language name.
    static constexpr size_t kMaxTextBytes = 256 * 1024;
    // Digits of one amount (money, money paid toward a facility), not counting its sign.
    static constexpr size_t kMaxAmountDigits = 1000;

    // The reasons the reader gives, also used for a state that cannot be written.
    static std::string TooManyRecords(size_t records);
    static std::string TooMuchText(size_t bytes);
    static std::string AmountTooLong(size_t digits);

    // The first bound `state` exceeds, as one of the reasons above; nullopt when it fits.
    static std::optional<std::string> Exceeded(const SavedState& state);
};
