// libFuzzer target over the save reader (clang, OTTER_FUZZ=ON). Corpus: tests/fuzz/corpus/save_reader/,
// replayed by the ordinary test SaveReaderCorpus in game_tests.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/SaveReaderProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!SaveReaderPropertyHolds(std::span<const uint8_t>(data, size))) std::abort();
    return 0;
}
