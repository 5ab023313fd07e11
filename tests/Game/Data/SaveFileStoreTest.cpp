// Save files that cannot be used: each one is refused, kept aside untouched, and logged; nothing crashes,
// and no file costs more to read than the save limits allow.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string_view>

#include "Game/Data/CraftedSaves.h"

#include "Game/Data/Save/SaveFileReader.h"
#include "Game/Data/Save/SaveFileStore.h"
#include "Game/Data/Save/SaveFileWriter.h"
#include "Game/Data/Save/SaveLimits.h"
#include "engine/platform/Files.h"
#include "support/AllocationCounter.h"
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
    {"shared_amount.dat", "too many records (4097, at most 4096)"},
    {"shared_amount_text.dat", "too much text (300"},
    {"long_amount.dat", "an amount has too many digits (1001, at most 1000)"},
    {"many_tutorial_keys.dat", "too many records (4097, at most 4096)"},
};

constexpr std::string_view kFresh = "starting from a fresh state";

const fs::path kCorruptDir = fs::path(OTTER_TEST_DATA_DIR) / "save" / "corrupt";

TEST(SaveFileStore, EveryCorruptFileIsSetAsideAndLogged) {
    size_t onDisk = 0;
    for (const auto& entry : fs::directory_iterator(kCorruptDir))
        onDisk += entry.path().extension() == ".dat";
    ASSERT_EQ(onDisk, std::size(kCorruptCorpus)) << "a corpus file without an expected reason";

    for (const CorruptCase& c : kCorruptCorpus) {
        SCOPED_TRACE(c.file);
        testing_support::Harness h;
        const std::string save = h.DataDir() + "/Master.dat";
        fs::copy_file(kCorruptDir / c.file, save);
        const auto original = eng::Files::ReadAll(save);
        ASSERT_TRUE(original);

        EXPECT_FALSE(SaveFileStore::ReadOrSetAside(save, kFresh));
        EXPECT_FALSE(eng::Files::Exists(save));
        EXPECT_EQ(eng::Files::ReadAll(save + ".bad"), original);
        EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 1);
        EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, c.reason));
    }
}

// Every set-aside file is kept under a name of its own, however many there are already.
TEST(SaveFileStore, EverySetAsideFileIsKept) {
    testing_support::Harness h;
    const std::string save = h.DataDir() + "/Master.dat.backup";
    const std::vector<uint8_t> first{1, 2, 3}, second{4, 5, 6, 7};
    for (const auto& bytes : {first, second}) {
        ASSERT_TRUE(eng::Files::WriteAtomic(save, bytes));
        EXPECT_FALSE(SaveFileStore::ReadOrSetAside(save, kFresh));
    }
    EXPECT_EQ(eng::Files::ReadAll(save + ".bad"), first);
    EXPECT_EQ(eng::Files::ReadAll(save + ".bad.2"), second);

    // ".bad.3" to ".bad.100" taken as well: the 101st goes to ".bad.101", the 100th stays as it was.
    for (int slot = 3; slot <= 100; ++slot)
        ASSERT_TRUE(eng::Files::WriteTextAtomic(save + ".bad." + std::to_string(slot), std::to_string(slot)));
    const std::vector<uint8_t> newest{9, 9};
    ASSERT_TRUE(eng::Files::WriteAtomic(save, newest));
    EXPECT_FALSE(SaveFileStore::ReadOrSetAside(save, kFresh));
    EXPECT_EQ(eng::Files::ReadAll(save + ".bad.101"), newest);
    EXPECT_EQ(eng::Files::ReadText(save + ".bad.100"), "100");
    EXPECT_EQ(eng::Files::ReadAll(save + ".bad"), first);
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "kept as " + save + ".bad.101"));
}

TEST(SaveFileStore, GoodFileIsReadAndStaysInPlace) {
    testing_support::Harness h;
    const std::string save = h.DataDir() + "/Master.dat";
    SavedState state;
    state.money = 77;
    state.counters = {{"Init", 1}};
    const flatbuffers::DetachedBuffer buffer = SaveFileWriter::Write(state);
    ASSERT_EQ(SaveFileStore::Write(save, {buffer.data(), buffer.size()}), std::nullopt);

    EXPECT_EQ(SaveFileStore::ReadOrSetAside(save, kFresh), state);
    EXPECT_TRUE(eng::Files::Exists(save));
    EXPECT_FALSE(eng::Files::Exists(save + ".bad"));
    EXPECT_FALSE(SaveFileStore::ReadOrSetAside(h.DataDir() + "/missing.dat", kFresh));
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 0);
}

// The owner reports a failed write once per change of state, so the store itself logs nothing.
TEST(SaveFileStore, FailedWriteSaysWhyAndLeavesNoFile) {
    testing_support::Harness h;
    const std::string save = h.DataDir() + "/no-such-folder/Master.dat";
    const std::vector<uint8_t> bytes{1};
    const std::optional<std::string> error = SaveFileStore::Write(save, bytes);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("no-such-folder"), std::string::npos) << *error;
    EXPECT_FALSE(eng::Files::Exists(save));
    EXPECT_EQ(h.Log().Lines().size(), 0u);
}

// A file beyond the size limit is set aside from its size alone: a 1 GiB file (sparse, so it costs no
// disk) is refused without a byte of it being read.
TEST(SaveFileStore, HugeFileIsRefusedBeforeItIsRead) {
    testing_support::Harness h;
    const std::string save = h.DataDir() + "/Master.dat";
    constexpr off_t kHuge = off_t{1} << 30;
    {
        const int fd = ::open(save.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, kHuge), 0);
        ::close(fd);
    }
    const bool counting = testing_support::AllocationCounter::Available();
    testing_support::AllocationCounter::Start();
    const std::optional<SavedState> state = SaveFileStore::ReadOrSetAside(save, kFresh);
    testing_support::AllocationCounter::Stop();

    EXPECT_FALSE(state);
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "too large (1073741824 bytes, at most 4194304)"));
    EXPECT_FALSE(eng::Files::Exists(save));
    EXPECT_EQ(fs::file_size(save + ".bad"), static_cast<uintmax_t>(kHuge));
    if (counting) {
        EXPECT_LT(testing_support::AllocationCounter::Bytes(), 64 * 1024);
    }
}

// What reading a crafted file costs is bounded by the save limits, not by how often its records repeat a
// shared part: each is refused, and reading it allocates about the file's own size and no more.
TEST(SaveFileStore, CraftedFilesAreRefusedWithinBoundedMemory) {
    if (!testing_support::AllocationCounter::Available())
        GTEST_SKIP() << "needs the sanitizer's allocator hooks";
    struct CraftedCase {
        const char* name;
        crafted_saves::Shape shape;
        const char* reason;
    };
    const CraftedCase cases[] = {
        // Decoded whole, this one took 225 MB and 3.7 s.
        {"10,000-digit amount shared 50,000 times", crafted_saves::ReportedSharedAmount(),
         "too many records (50000, at most 4096)"},
        // Just under the file size limit: minutes and gigabytes without the bounds.
        {"1,000-digit amount shared 900,000 times",
         {.facilityDigits = 1000, .facilityReferences = 900'000},
         "too many records (900000, at most 4096)"},
        {"records within bounds, text beyond them",
         {.facilityDigits = 1000, .facilityReferences = 4000},
         "too much text (4000"},
        {"one amount too long",
         {.moneyDigits = 50'000},
         "an amount has too many digits (50000, at most 1000)"},
        {"a million empty tutorial keys",
         {.tutorial = std::string(1'000'000, ';')},
         "too many records (1000001, at most 4096)"},
    };
    for (const CraftedCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::Harness h;
        const std::string save = h.DataDir() + "/Master.dat";
        const crafted_saves::Bytes bytes = crafted_saves::Build(c.shape);
        ASSERT_LE(bytes.size(), SaveLimits::kMaxFileBytes);
        ASSERT_TRUE(eng::Files::WriteAtomic(save, bytes));

        testing_support::AllocationCounter::Start();
        const std::optional<SavedState> state = SaveFileStore::ReadOrSetAside(save, kFresh);
        testing_support::AllocationCounter::Stop();

        EXPECT_FALSE(state);
        EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, c.reason));
        EXPECT_EQ(eng::Files::ReadAll(save + ".bad"), bytes);
        EXPECT_LT(testing_support::AllocationCounter::Bytes(), static_cast<long>(bytes.size()) + 64 * 1024);
    }
}

// The same bounds hold for the largest state a save may hold: it is written and read back in full.
TEST(SaveFileStore, StateAtTheBoundsReadsBack) {
    SavedState state;
    state.money = eng::BigInteger::Pow(10, SaveLimits::kMaxAmountDigits) - 1;  // 1,000 nines
    state.facilities.assign(200, {1, -(eng::BigInteger::Pow(10, 999)), true, 3});
    state.upgrades.assign(SaveLimits::kMaxRecords - 200 - 1, {1, 2, 3, true});
    state.tutorial = {"1"};
    ASSERT_EQ(SaveLimits::Exceeded(state), std::nullopt);
    const flatbuffers::DetachedBuffer buffer = SaveFileWriter::Write(state);
    std::string whyNot;
    EXPECT_EQ(SaveFileReader::Read({buffer.data(), buffer.size()}, &whyNot), state) << whyNot;

    state.tutorial.push_back("2");
    EXPECT_EQ(SaveLimits::Exceeded(state), SaveLimits::TooManyRecords(SaveLimits::kMaxRecords + 1));
    const flatbuffers::DetachedBuffer over = SaveFileWriter::Write(state);
    EXPECT_FALSE(SaveFileReader::Read({over.data(), over.size()}, &whyNot));
    EXPECT_EQ(whyNot, SaveLimits::TooManyRecords(SaveLimits::kMaxRecords + 1));
}

}  // namespace
