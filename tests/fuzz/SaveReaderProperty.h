#pragma once
// What the save reader must hold for any input, shared by the fuzzer and its corpus replay test:
// it returns (no crash, no sanitizer report), and whatever it accepts writes back to a buffer that
// reads the same.
#include <cstdint>
#include <span>

#include "Game/Data/Save/SaveFileReader.h"
#include "Game/Data/Save/SaveFileWriter.h"

inline bool SaveReaderPropertyHolds(std::span<const uint8_t> input) {
    std::optional<SavedState> state = SaveFileReader::Read(input);
    if (!state) return true;
    const flatbuffers::DetachedBuffer rewritten = SaveFileWriter::Write(*state);
    return SaveFileReader::Read(std::span<const uint8_t>(rewritten.data(), rewritten.size())) == state;
}
