#pragma once
// Reads a "Master.dat" buffer into plain values. Nothing is trusted: the buffer is checked by the
// FlatBuffers verifier before any field is touched, then every part the game needs is checked too.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "Game/Data/Save/SavedState.h"

class SaveFileReader {
  public:
    // The saved state, or nullopt with the reason in *whyNot: larger than SaveLimits allow (the file, its
    // records, its text or one amount), not a valid buffer, no stage data, option data, money or
    // language, a counter or facility without its text, a repeated counter key, a money text that is not
    // a strict decimal integer, or a language other than "en", "ko" and "ja". What a read costs is
    // bounded by SaveLimits, not by how often the file refers to its parts.
    static std::optional<SavedState> Read(std::span<const uint8_t> bytes, std::string* whyNot = nullptr);
};
