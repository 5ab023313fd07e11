// Damaged save files: each one is refused, kept aside untouched, and logged; nothing crashes.
#include <gtest/gtest.h>

#include <iterator>
#include <filesystem>

#include "Game/Data/Save/SaveFileReader.h"
#include "Game/Data/Save/SaveFileStore.h"
#include "Game/Data/Save/SaveFileWriter.h"
#include "engine/platform/Files.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

// Every file of tests/data/save/corrupt/ (written by tests/data/save/make_save_corpus.cpp) and the
// reason it must be refused for, so that a file refused by accident (say, by the verifier instead of
// the counter check) shows up.
struct CorruptCase {
    const char* file;
    const char* reason;
};
constexpr CorruptCase kCorruptCorpus[] = {
    {"empty.dat", "too short"},
    {"too_short.dat", "too short"},
    {"truncated.dat", "not a valid save buffer"},
    {"random_bytes.dat", "not a valid save buffer"},
    {"wrong_type_money.dat", "not a valid save buffer"},
    {"huge_vector.dat", "not a valid save buffer"},
    {"bad_money_text.dat", "money is not a decimal integer"},
    {"empty_money_text.dat", "money is not a decimal integer"},
    {"bad_facility_money.dat", "facility money is not a decimal integer"},
    {"unknown_language.dat", "unknown language"},
    {"repeated_counter_key.dat", "repeated counter key"},
    {"no_stage_data.dat", "no stage data"},
    {"no_option_data.dat", "no option data"},
    {"no_money.dat", "no money"},
    {"no_language.dat", "no language"},
    {"counter_without_key.dat", "counter without a key"},
    {"facility_without_money.dat", "facility without money paid"},
};

const fs::path kCorruptDir = fs::path(OTTER_TEST_DATA_DIR) / "save" / "corrupt";

TEST(SaveFileStore, EveryCorruptFileIsSetAsideAndLogged) {
    size_t onDisk = 0;
    for (const auto& entry : fs::directory_iterator(kCorruptDir)) onDisk += entry.path().extension() == ".dat";
    ASSERT_EQ(onDisk, std::size(kCorruptCorpus)) << "a corpus file without an expected reason";

    for (const CorruptCase& c : kCorruptCorpus) {
        SCOPED_TRACE(c.file);
        testing_support::Harness h;
        const std::string save = h.DataDir() + "/Master.dat";
        fs::copy_file(kCorruptDir / c.file, save);
        const auto original = eng::Files::ReadAll(save);
        ASSERT_TRUE(original);

        EXPECT_FALSE(SaveFileStore::ReadOrSetAside(save));
        EXPECT_FALSE(eng::Files::Exists(save));
        EXPECT_EQ(eng::Files::ReadAll(save + ".bad"), original);
        EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 1);
        EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, c.reason));
    }
}

TEST(SaveFileStore, OlderSetAsideFilesAreKept) {
    testing_support::Harness h;
    const std::string save = h.DataDir() + "/Master.dat.backup";
    const std::vector<uint8_t> first{1, 2, 3}, second{4, 5, 6, 7};
    for (const auto& bytes : {first, second}) {
        ASSERT_TRUE(eng::Files::WriteAtomic(save, bytes));
        EXPECT_FALSE(SaveFileStore::ReadOrSetAside(save));
    }
    EXPECT_EQ(eng::Files::ReadAll(save + ".bad"), first);
    EXPECT_EQ(eng::Files::ReadAll(save + ".bad.2"), second);
}

TEST(SaveFileStore, GoodFileIsReadAndStaysInPlace) {
    testing_support::Harness h;
    const std::string save = h.DataDir() + "/Master.dat";
    SavedState state;
    state.money = 77;
    state.counters = {{"Init", 1}};
    const flatbuffers::DetachedBuffer buffer = SaveFileWriter::Write(state);
    ASSERT_TRUE(SaveFileStore::Write(save, {buffer.data(), buffer.size()}));

    EXPECT_EQ(SaveFileStore::ReadOrSetAside(save), state);
    EXPECT_TRUE(eng::Files::Exists(save));
    EXPECT_FALSE(eng::Files::Exists(save + ".bad"));
    EXPECT_FALSE(SaveFileStore::ReadOrSetAside(h.DataDir() + "/missing.dat"));
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 0);
}

TEST(SaveFileStore, FailedWriteIsLoggedAndLeavesNoFile) {
    testing_support::Harness h;
    const std::string save = h.DataDir() + "/no-such-folder/Master.dat";
    const std::vector<uint8_t> bytes{1};
    EXPECT_FALSE(SaveFileStore::Write(save, bytes));
    EXPECT_FALSE(eng::Files::Exists(save));
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 1);
}

}  // namespace
