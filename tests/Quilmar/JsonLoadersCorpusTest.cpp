// Replays the JSON loaders' fuzz corpus through the fuzzer's own property, and every JSON fixture of
// tests/data as each kind of file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "fuzz/JsonLoadersRig.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

// Reads the file raw: binary mode and stream-buffer iterators keep whitespace and line ends as
// stored. A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(JsonLoadersCorpus, EveryInputHoldsTheFuzzProperty) {
    testing_support::Harness h;
    fs::create_directories(h.DataDir() + "/assets");
    fuzzing::JsonLoadersRig rig(h.DataDir() + "/assets");
    const fs::path corpus = fs::path(OTTER_SOURCE_DIR) / "tests/fuzz/corpus/json_loaders";
    // The check comes before the loop because directory_iterator throws on a folder that does not
    // exist.
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    std::set<fuzzing::JsonLoadersRig::Kind> kinds;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        const std::vector<uint8_t> input = ReadBytes(entry.path());
        std::string why;
        EXPECT_TRUE(rig.PropertyHolds(input, why)) << entry.path() << ": " << why;
        // The first byte selects the kind, so an empty input has none to read and is left out of
        // the tally, though the property is still checked on it.
        if (!input.empty()) kinds.insert(fuzzing::JsonLoadersRig::KindOf(input[0]));
    }
    EXPECT_EQ(kinds.size(), static_cast<size_t>(fuzzing::JsonLoadersRig::Kind::Count))
        << "the seeds cover every kind of file";
}

TEST(JsonLoadersCorpus, EveryJsonFixtureAsEveryKindHoldsTheFuzzProperty) {
    testing_support::Harness h;
    fs::create_directories(h.DataDir() + "/assets");
    fuzzing::JsonLoadersRig rig(h.DataDir() + "/assets");
    for (const auto& entry : fs::recursive_directory_iterator(OTTER_TEST_DATA_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::vector<uint8_t> content = ReadBytes(entry.path());
        for (uint8_t kind = 0; kind < static_cast<uint8_t>(fuzzing::JsonLoadersRig::Kind::Count); ++kind) {
            // The input is laid out as the corpus files are, a kind byte followed by the file's
            // text, so a 10-byte fixture becomes 11 bytes and is replayed once for each kind.
            std::vector<uint8_t> input{kind};
            input.insert(input.end(), content.begin(), content.end());
            std::string why;
            EXPECT_TRUE(rig.PropertyHolds(input, why))
                << entry.path() << " as kind " << int(kind) << ": " << why;
        }
    }
}

}  // namespace
