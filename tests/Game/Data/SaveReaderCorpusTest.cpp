// Replays the save reader's fuzz corpus and every save fixture through the fuzzer's own property.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/SaveReaderProperty.h"

namespace {

namespace fs = std::filesystem;

// Feeds every regular file of three folders, except .cpp and .md files, to SaveReaderPropertyHolds
// as raw bytes.
TEST(SaveReaderCorpus, EveryInputHoldsTheFuzzProperty) {
    // "save/corrupt" is listed beside "save" because directory_iterator does not descend into
    // subfolders.
    const fs::path dirs[] = {fs::path(OTTER_SOURCE_DIR) / "tests/fuzz/corpus/save_reader",
                             fs::path(OTTER_TEST_DATA_DIR) / "save",
                             fs::path(OTTER_TEST_DATA_DIR) / "save/corrupt"};
    int replayed = 0;
    for (const fs::path& dir : dirs) {
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().extension() == ".cpp" ||
                entry.path().extension() == ".md")
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
            EXPECT_TRUE(SaveReaderPropertyHolds(bytes)) << entry.path();
            ++replayed;
        }
    }
    // A floor on the count, since a folder that exists but has lost its files would otherwise pass
    // with nothing checked.
    EXPECT_GE(replayed, 100);
}

}  // namespace
