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
    // Bigger files are refused before verification; real saves are a few KiB.
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

    // The saved state, or nullopt with the reason in *whyNot: not a valid buffer, no stage data, option
    // data, money or language, a counter or facility without its text, a repeated counter key, a money
    // text that is not a strict decimal integer, or a language other than "en", "ko" and "ja".
    static std::optional<SavedState> Read(std::span<const uint8_t> bytes, std::string* whyNot = nullptr);
};
