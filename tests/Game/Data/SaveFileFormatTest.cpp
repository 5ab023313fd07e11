// The save buffer: write then read gives the same state back, and the exact bytes stay put.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "Game/Data/Save/SaveFileReader.h"
#include "Game/Data/Save/SaveFileWriter.h"
#include "UserData_generated.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadFixture(const std::string& name) {
    std::ifstream in(std::string(OTTER_TEST_DATA_DIR) + "/save/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Generated tables hide their flatbuffers::Table base; this is how the library itself reaches it.
template <class T>
bool Has(const T* table, flatbuffers::voffset_t field) {
    return reinterpret_cast<const flatbuffers::Table*>(table)->CheckField(field);
}

Bytes Write(const SavedState& state) {
    flatbuffers::DetachedBuffer buffer = SaveFileWriter::Write(state);
    return Bytes(buffer.data(), buffer.data() + buffer.size());
}

SavedState RichState() {
    SavedState s;
    s.money = -eng::BigInteger::Pow(10, 40) - 7;  // negative and far beyond 64 bits
    s.cash = -2147483647 - 1;
    s.lastLoginTicks = 638'450'000'000'000'000;
    s.curPlayDateTicks = 1;
    s.stageIdx = 4;
    s.facilityOpenOrder = 9;
    s.facilities = {
        {1, 0, false, 0}, {101, eng::BigInteger::Pow(2, 80), true, 12}, {1000, -5, true, 2147483647}};
    s.counters = {{"Navi_Start", 1}, {"Init", 1}, {"StartStage_3", -4}};  // not sorted: insertion order
    s.upgrades = {{1, 2, 3, true}, {7, 1, 4, false}};
    s.foodLevels = {{201, 1}, {202, 35}};
    s.boostTime = 600;
    s.tutorial = {"1", "", "5"};
    s.options = {Config::Language::ja, false, false, true, false, false, true};
    return s;
}

TEST(SaveFileFormat, RichStateSurvivesWriteAndRead) {
    SavedState rich = RichState();
    for (const auto& [name, language] : Config::LanguageNames) {
        rich.options.language = language;
        const Bytes bytes = Write(rich);
        EXPECT_EQ(Quilmar::Data::GetUserData(bytes.data())->optiondata()->language()->str(), name);
        std::string why;
        std::optional<SavedState> back = SaveFileReader::Read(bytes, &why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(*back, rich) << "language " << name;
    }
}

TEST(SaveFileFormat, DefaultsAreLeftOutAndReadBack) {
    const SavedState fresh;  // stage 1, open order 0, vibration on, no counters, no tutorial keys
    const Bytes bytes = Write(fresh);
    const auto* root = Quilmar::Data::GetUserData(bytes.data());
    EXPECT_FALSE(Has(root, Quilmar::Data::UserData::VT_RECORDCOUNT));
    EXPECT_TRUE(Has(root, Quilmar::Data::UserData::VT_TUTORIAL));  // written as an empty text
    EXPECT_TRUE(Has(root, Quilmar::Data::UserData::VT_UPGRADEDATAS));
    EXPECT_FALSE(Has(root->stagedata(), Quilmar::Data::StageData::VT_STAGEIDX));
    EXPECT_FALSE(Has(root->stagedata(), Quilmar::Data::StageData::VT_FACILITYOPENORDER));
    const auto* options = root->optiondata();
    EXPECT_TRUE(Has(options, Quilmar::Data::OptionData::VT_BGM));
    EXPECT_TRUE(Has(options, Quilmar::Data::OptionData::VT_EFFECT));
    EXPECT_TRUE(Has(options, Quilmar::Data::OptionData::VT_SUBSCRIBEORDER));
    EXPECT_FALSE(Has(options, Quilmar::Data::OptionData::VT_VIBRATION));
    EXPECT_FALSE(Has(options, Quilmar::Data::OptionData::VT_SLOWGRAPHIC));
    EXPECT_FALSE(Has(options, Quilmar::Data::OptionData::VT_AUTOFELLING));
    EXPECT_EQ(SaveFileReader::Read(bytes), fresh);

    SavedState quiet;
    quiet.options.vibration = false;
    const Bytes quietBytes = Write(quiet);
    EXPECT_TRUE(Has(Quilmar::Data::GetUserData(quietBytes.data())->optiondata(),
                    Quilmar::Data::OptionData::VT_VIBRATION));
    EXPECT_EQ(SaveFileReader::Read(quietBytes), quiet);
}

TEST(SaveFileFormat, TutorialKeysAreJoinedWithSemicolons) {
    SavedState two;
    two.tutorial = {"1", "3"};
    const Bytes bytes = Write(two);
    EXPECT_EQ(Quilmar::Data::GetUserData(bytes.data())->tutorial()->str(), "1;3");
}

// small.dat was written once by SaveFileWriter from the state below and checked by hand against the
// FlatBuffers layout rules (root offset, then soffset to the vtable, vtable entry for slot n at 4 + 2n):
//   0x00: root uoffset 0x20. Root table at 0x20, soffset 26 -> vtable at 0x06: size 26 (11 slots), table 36,
//         entries money 0x1c, cash 0x18, both tick counts 0 (absent), stagedata 0x20, recordcount 0x10,
//         upgradedatas 0x14, facilityupgradedatas 0x0c, boosttime 0 (absent), tutorial 0x08, optiondata 0x04.
//   0x38: cash = 5. 0x3c -> 0x100: string length 4 "1234" + NUL. 0x28 -> 0xf8: tutorial "1".
//   0x40 -> stage table 0x70, vtable 0x66 of 3 slots: open order absent, stageidx at 0x74 = 2, facilities
//         -> vector at 0x7c of 1 -> table 0x90: facilityidx 1 at 0x98, isopen 1 at 0x97, capacity 3 at 0xa0,
//         moneycount -> 0xa4 "50".
//   0x24 -> options table 0xe4, vtable 0xd4 of 6 slots (autofelling trimmed): bgm, effect, subscribeorder
//         = 1 at 0xe9..0xeb, slowgraphic and vibration absent, language -> 0xf0 "ko".
//   0x30 -> counters vector 0xac of 1 -> table 0xbc: idx -> 0xc8 "Init", count 1 at 0xc4.
//   0x34 -> upgrades vector 0x44 of 0 (written though empty); 0x2c -> levels vector 0x48 of 1 -> table 0x58:
//         level 2 at 0x5c, faciltiyidx 101 at 0x60.
TEST(SaveFileFormat, SmallStateBytesMatchTheCheckedFixture) {
    SavedState small;
    small.money = 1234;
    small.cash = 5;
    small.stageIdx = 2;
    small.facilities = {{1, 50, true, 3}};
    small.counters = {{"Init", 1}};
    small.foodLevels = {{101, 2}};
    small.tutorial = {"1"};

    const Bytes fixture = ReadFixture("small.dat");
    ASSERT_EQ(fixture.size(), 268u);
    EXPECT_EQ(Write(small), fixture);
    EXPECT_EQ(SaveFileReader::Read(fixture), small);
}

}  // namespace
