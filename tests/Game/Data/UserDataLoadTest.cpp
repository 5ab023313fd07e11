// Which file UserDataSystem reads at start-up, and the live state after a load, a change, a save and a
// second load.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "Game/Data/Absence.h"
#include "Game/Data/Save/SaveFileReader.h"
#include "Game/Data/Save/SaveFileWriter.h"
#include "Game/Data/UserDataSystem.h"
#include "Quilmar/Table/Define/UpgradeInfo.h"
#include "Quilmar/Utility/LocalizeExtention.h"
#include "engine/assets/Fields.h"
#include "engine/assets/JsonPath.h"
#include "engine/assets/LoadContext.h"
#include "engine/platform/Files.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using eng::BigInteger;

// Puts save files into a test data folder, lets UserDataSystem load them, and checks the resulting
// state, the files left behind and the logged errors. The input is either a fixture or a
// SavedState turned into bytes by the real writer. A Harness has to exist before a file is put in
// place or a UserDataSystem is created. Tests about persistence use two owners in turn, so that
// what the second one sees can only have come from disk. The last tests cover the time away, which
// is never negative, and the stage that an upgrade lookup uses.
const fs::path kSaveData = fs::path(OTTER_TEST_DATA_DIR) / "save";

// A fixture that cannot be read fails the test but still returns, as empty bytes: ASSERT_TRUE
// cannot be used in a function that returns a value.
Bytes Fixture(const fs::path& relative) {
    std::optional<Bytes> bytes = eng::Files::ReadAll((kSaveData / relative).string());
    EXPECT_TRUE(bytes) << relative;
    return bytes.value_or(Bytes{});
}

// The bytes are copied out because the DetachedBuffer frees its memory when this function returns.
Bytes Written(const SavedState& state) {
    const flatbuffers::DetachedBuffer buffer = SaveFileWriter::Write(state);
    return Bytes(buffer.data(), buffer.data() + buffer.size());
}

// A failed ASSERT_TRUE leaves only this helper. The calling test is marked as failed but carries
// on.
void Put(const std::string& path, const Bytes& bytes) {
    ASSERT_TRUE(eng::Files::WriteAtomic(path, bytes));
}

// Good stands for different contents in the two places: small.dat as the backup, a written state
// with money 777 as the main file. The money after the load therefore tells which file was used.
// Damaged is the same truncated file in both.
enum class File { None, Good, Damaged };
// What "Master.dat" holds once the load is over.
enum class MainHolds { Nothing, TheBackup, TheOldMain };

// One starting combination of the two files and all that must hold after a single Load.
struct BackupCase {
    const char* name;
    File backup;
    File main;
    int64_t expectedMoney;  // small.dat holds 1234 (the backup), the main file 777, a fresh start 0
    int32_t expectedStage;
    bool backupSetAside;  // "Master.dat.backup.bad" holds the damaged backup
    bool mainSetAside;    // "Master.dat.bad" holds the damaged main file
    MainHolds mainHolds;
    // One error for each file set aside: in every row this equals backupSetAside plus
    // mainSetAside.
    int errors;
};

// A backup that reads is written to "Master.dat" at once, so its state is on disk before it goes.
const BackupCase kBackupCases[] = {
    {"neither file", File::None, File::None, 0, 1, false, false, MainHolds::Nothing, 0},
    {"backup only", File::Good, File::None, 1234, 2, false, false, MainHolds::TheBackup, 0},
    {"main only", File::None, File::Good, 777, 3, false, false, MainHolds::TheOldMain, 0},
    {"both: the backup wins", File::Good, File::Good, 1234, 2, false, false, MainHolds::TheBackup, 0},
    {"damaged backup falls back to main", File::Damaged, File::Good, 777, 3, true, false,
     MainHolds::TheOldMain, 1},
    {"damaged backup alone starts fresh", File::Damaged, File::None, 0, 1, true, false, MainHolds::Nothing,
     1},
    {"damaged main starts fresh", File::None, File::Damaged, 0, 1, false, true, MainHolds::Nothing, 1},
    {"good backup, damaged main: main kept aside", File::Good, File::Damaged, 1234, 2, false, true,
     MainHolds::TheBackup, 1},
};

TEST(UserDataLoad, BackupRule) {
    SavedState mainState;
    mainState.money = 777;
    mainState.stageIdx = 3;
    const Bytes good = Written(mainState);
    const Bytes backup = Fixture("small.dat");
    const Bytes damaged = Fixture("corrupt/truncated.dat");

    for (const BackupCase& c : kBackupCases) {
        SCOPED_TRACE(c.name);
        // A new Harness for each case, because the checks below count errors and look for files
        // that an earlier case would have left.
        testing_support::Harness h;
        UserDataSystem data;
        const std::string mainPath = data.GetSaveFilePath();
        const std::string backupPath = data.GetBackUpSaveFilePath();
        ASSERT_EQ(backupPath, mainPath + ".backup");
        if (c.backup != File::None) Put(backupPath, c.backup == File::Good ? backup : damaged);
        // With no main file this holds the damaged bytes, but it is then neither written nor
        // compared: the rows with TheOldMain all have a good main file.
        const Bytes mainBytes = c.main == File::Good ? good : damaged;
        if (c.main != File::None) Put(mainPath, mainBytes);

        data.Load();

        EXPECT_EQ(data.DataState(), DataState::Main);
        EXPECT_EQ(data.CurMode(), &data.MainData());
        EXPECT_EQ(data.CurMode()->GetMoney().Value(), c.expectedMoney);
        EXPECT_EQ(data.HUDMoney.Value(), c.expectedMoney);
        EXPECT_EQ(data.CurMode()->GetStageData().StageIdx, c.expectedStage);
        EXPECT_FALSE(eng::Files::Exists(backupPath)) << "a backup never stays";
        EXPECT_EQ(eng::Files::Exists(backupPath + ".bad"), c.backupSetAside);
        if (c.backupSetAside) {
            EXPECT_EQ(eng::Files::ReadAll(backupPath + ".bad"), damaged);
            // The error says what the game goes on with.
            const bool mainUsed = c.mainHolds == MainHolds::TheOldMain;
            // Both phrases are compared with a flag, so the wrong one must also be absent. A
            // damaged backup beside a good main file has to log "using" with the main path and
            // must not mention a fresh state.
            EXPECT_EQ(h.Log().Contains(eng::LogLevel::Error, "using " + mainPath), mainUsed);
            EXPECT_EQ(h.Log().Contains(eng::LogLevel::Error, "fresh state"), !mainUsed);
        }
        EXPECT_EQ(eng::Files::Exists(mainPath + ".bad"), c.mainSetAside);
        if (c.mainSetAside) {
            EXPECT_EQ(eng::Files::ReadAll(mainPath + ".bad"), damaged);
        }
        switch (c.mainHolds) {
            case MainHolds::Nothing:
                EXPECT_FALSE(eng::Files::Exists(mainPath));
                break;
            case MainHolds::TheOldMain:
                // Compared byte by byte: a load that uses the main file must not rewrite it.
                EXPECT_EQ(eng::Files::ReadAll(mainPath), mainBytes);
                break;
            case MainHolds::TheBackup:
                // Compared as decoded states, so the main file need not be a byte copy of the
                // backup. If it is missing, the reader gets empty bytes and refuses them, and the
                // comparison fails.
                EXPECT_EQ(SaveFileReader::Read(eng::Files::ReadAll(mainPath).value_or(Bytes{})),
                          SaveFileReader::Read(backup));
                break;
        }
        EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), c.errors);
        EXPECT_TRUE(data.SavingWorks.Value());
    }
}

// The game may die before it ever saves (a crash, the player killing it during loading): the backup's
// state must outlive that, though the backup itself is gone.
TEST(UserDataLoad, BackupStateSurvivesAStopBeforeTheFirstSave) {
    testing_support::Harness h;
    SavedState older;
    // Differs from the backup's 1234, so a second load that gives 777 would mean the main file was
    // never replaced.
    older.money = 777;
    Put(eng::Files::PathInData("Master.dat"), Written(older));
    Put(eng::Files::PathInData("Master.dat.backup"), Fixture("small.dat"));
    {
        UserDataSystem first;
        first.Load();
        ASSERT_EQ(first.CurMode()->GetMoney().Value(), 1234);
        // Had this reached the disk, the second load would show 1234 + 5000 = 6234.
        first.SetReward(1, 1, 5000, true);  // play on, then stop without saving
    }
    EXPECT_FALSE(eng::Files::Exists(eng::Files::PathInData("Master.dat.backup")));
    UserDataSystem second;
    second.Load();
    EXPECT_EQ(second.CurMode()->GetMoney().Value(), 1234);
    EXPECT_EQ(second.CurMode()->GetStageData().StageIdx, 2);
    EXPECT_EQ(second.Cash.Value(), 5);
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 0);
}

TEST(UserDataLoad, FreshStartHasTheConstructionValues) {
    testing_support::Harness h;
    UserDataSystem data;
    data.Load();
    IUserDataMode& mode = *data.CurMode();
    EXPECT_EQ(mode.GetStageData().StageIdx, 1);
    EXPECT_EQ(mode.GetMoney().Value(), 0);
    EXPECT_EQ(data.Cash.Value(), 0);
    EXPECT_EQ(data.Language, Config::Language::ko);
    EXPECT_TRUE(data.Bgm);
    EXPECT_TRUE(data.Effect);
    EXPECT_EQ(mode.GetLastLoginTime().Ticks(), 0);
    EXPECT_EQ(mode.GetBoostTime().Value(), 0);
    EXPECT_TRUE(mode.GetFishUpgradeDatas().empty());
    EXPECT_TRUE(mode.GetUpgradeGroupData().StageUpgradeCollectionList.Empty());
    EXPECT_FALSE(eng::Files::Exists(data.GetSaveFilePath())) << "loading writes nothing";
}

// The first owner loads small.dat, changes it and saves. It is gone before the second one loads,
// so each value checked at the end has passed through the file.
TEST(UserDataLoad, RoundTripThroughTheOwner) {
    testing_support::Harness h;
    const std::string path = eng::Files::PathInData("Master.dat");
    Put(path, Fixture("small.dat"));
    {
        UserDataSystem data;
        data.Load();
        IUserDataMode& mode = *data.CurMode();
        // What small.dat holds.
        EXPECT_EQ(mode.GetMoney().Value(), 1234);
        EXPECT_EQ(data.Cash.Value(), 5);
        EXPECT_EQ(data.HUDCash.Value(), 5);
        ASSERT_EQ(mode.GetStageData().StageFacilityDataList.size(), 1u);
        const FacilityData& rack = *mode.GetStageData().StageFacilityDataList[0];
        EXPECT_EQ(rack.FacilityIdx, 1);
        EXPECT_EQ(rack.MoneyCount, 50);
        EXPECT_TRUE(rack.IsOpen);
        EXPECT_EQ(rack.CapacityCountProperty.Value(), 3);
        EXPECT_EQ(data.GetRecordCount(Config::RecordCountKeys::Init), 1);
        EXPECT_EQ(data.Tutorial.Items(), (std::vector<std::string>{"1"}));

        // Change everything that is saved, and some things that are not.
        data.SetReward(1, 1, -2000, true);
        data.SetReward(1, 2, 10, true);
        // small.dat has only facility 1, so this lookup has to add a record for 101. It comes back
        // second in the list and still closed. The amount, 10 to the power 25, does not fit in 64
        // bits.
        mode.GetStageData().FindFacilityData(101)->MoneyCount = BigInteger::Pow(10, 25);
        mode.GetStageData().NextFacilityOpenOrderProperty.SetValue(4);
        // Added as not bought, then marked by UpgradeGet below, so the second load must return the
        // changed flag and not the one given here.
        mode.GetUpgradeGroupData().StageUpgradeCollectionList.Add(
            std::make_shared<UpgradeData>(3, 6, 2, false));
        mode.GetUpgradeGroupData().StageUpgradeCollectionList[0]->UpgradeGet();
        // Changes the level 2 that small.dat holds for 101. The entry pushed next checks that a
        // new record is saved after an existing one.
        mode.GetFishUpgradeDatas()[0]->Level = 9;
        mode.GetFishUpgradeDatas().push_back(std::make_shared<StageFishUpgradeData>(102, 1));
        mode.SetBoostTime(120);
        mode.SetLastLoginTime(eng::DateTime(2026, 12, 27, 9, 30, 0));
        data.Tutorial.Add("3");
        data.AddRecordCount(Config::RecordCountKeys::Navi_Start, 1);
        data.Language = Config::Language::ja;
        data.Vib = false;
        data.Bgm = false;
        // From here to the notice, the values are not part of the save. They are set to something
        // other than their defaults so that the zeros after the second load prove they were left
        // out.
        mode.SetEnergyMoney(55);
        mode.SetGachaCoin(6);
        mode.GetPlayerData().VehiclePropertyIdx.SetValue(1);
        mode.GetNoticeCollections().Add(std::make_shared<NoticeData>(2, eng::Ref<eng::SceneObject>{}));
        data.Save(true);
    }
    UserDataSystem data;
    data.Load();
    IUserDataMode& mode = *data.CurMode();
    EXPECT_EQ(mode.GetMoney().Value(), -766);
    EXPECT_EQ(data.HUDMoney.Value(), -766);
    EXPECT_EQ(data.Cash.Value(), 15);
    const auto& facilities = mode.GetStageData().StageFacilityDataList;
    ASSERT_EQ(facilities.size(), 2u);
    EXPECT_EQ(facilities[0]->FacilityIdx, 1);
    EXPECT_EQ(facilities[1]->FacilityIdx, 101);
    EXPECT_EQ(facilities[1]->MoneyCount, BigInteger::Pow(10, 25));
    EXPECT_FALSE(facilities[1]->IsOpen);
    EXPECT_EQ(mode.GetStageData().StageIdx, 2);
    EXPECT_EQ(mode.GetStageData().NextFacilityOpenOrderProperty.Value(), 4);
    const auto& upgrades = mode.GetUpgradeGroupData().StageUpgradeCollectionList;
    ASSERT_EQ(upgrades.Count(), 1u);
    EXPECT_EQ(upgrades[0]->UpgradeIdx, 3);
    EXPECT_EQ(upgrades[0]->UpgradeType, 6);
    EXPECT_EQ(upgrades[0]->StageIdx, 2);
    EXPECT_TRUE(upgrades[0]->IsBuyCheckProperty.Value());
    ASSERT_EQ(mode.GetFishUpgradeDatas().size(), 2u);
    EXPECT_EQ(mode.GetFishUpgradeDatas()[0]->FishIdx, 101);
    EXPECT_EQ(mode.GetFishUpgradeDatas()[0]->Level, 9);
    EXPECT_EQ(mode.GetFishUpgradeDatas()[1]->FishIdx, 102);
    EXPECT_EQ(mode.GetBoostTime().Value(), 120);
    EXPECT_EQ(mode.GetLastLoginTime(), eng::DateTime(2026, 12, 27, 9, 30, 0));
    EXPECT_EQ(data.Tutorial.Items(), (std::vector<std::string>{"1", "3"}));
    // RecordCount is a sequence of pairs, so this checks the order as well: the key from the file
    // first, then the one added later.
    const std::vector<std::pair<std::string, int32_t>> counters{{"Init", 1}, {"Navi_Start", 1}};
    EXPECT_EQ(data.RecordCount, counters);
    EXPECT_EQ(data.Language, Config::Language::ja);
    EXPECT_FALSE(data.Vib);
    EXPECT_FALSE(data.Bgm);
    // Never touched above: turning Bgm off must not carry over to its neighbour.
    EXPECT_TRUE(data.Effect);
    // Not saved: back at their construction values.
    EXPECT_EQ(mode.GetEnergyMoney().Value(), 0);
    EXPECT_EQ(mode.GetGachaCoin().Value(), 0);
    EXPECT_EQ(mode.GetPlayerData().VehiclePropertyIdx.Value(), 0);
    EXPECT_TRUE(mode.GetNoticeCollections().Empty());
}

// The source is handed over once, before the load. Load and the later assignment must both show
// through that same pointer without it being set again.
TEST(UserDataLoad, LanguageReachesTheTextLookup) {
    testing_support::Harness h;
    SavedState english;
    english.options.language = Config::Language::en;
    Put(eng::Files::PathInData("Master.dat"), Written(english));
    UserDataSystem data;
    Quilmar::LocalizeExtention::SetLanguageSource(&data.LanguageSource());
    EXPECT_EQ(Quilmar::LocalizeExtention::CurrentLanguage(), Config::Language::ko);  // before the load
    data.Load();
    EXPECT_EQ(Quilmar::LocalizeExtention::CurrentLanguage(), Config::Language::en);
    data.Language = Config::Language::ja;  // the options popup
    EXPECT_EQ(Quilmar::LocalizeExtention::CurrentLanguage(), Config::Language::ja);
    // Later tests in this process would otherwise look up the language through a pointer into the
    // destroyed data.
    Quilmar::LocalizeExtention::SetLanguageSource(nullptr);
}

// The stamp is local wall-clock time: a clock set back can put it after "now".
TEST(UserDataLoad, AbsenceIsNeverNegative) {
    const eng::DateTime stamp(2026, 12, 27, 12, 0, 0);
    struct AbsenceCase {
        eng::DateTime now;
        int32_t seconds;
    };
    const AbsenceCase cases[] = {
        {eng::DateTime(2026, 12, 27, 12, 10, 0), 600},
        {stamp, 0},
        {eng::DateTime(2026, 12, 27, 11, 0, 0), 0},  // clock set back an hour
        {eng::DateTime(2001, 1, 1), 0},
    };
    for (const AbsenceCase& c : cases) {
        SCOPED_TRACE(c.now.ToString());
        EXPECT_EQ(Absence::WholeSeconds(stamp, c.now), c.seconds);
        // Checked besides the whole seconds, because a negative span shorter than one second could
        // round to 0 there and go unnoticed.
        EXPECT_GE(Absence::Since(stamp, c.now), eng::TimeSpan{});
    }
    // The span from the default time to the largest one has far more seconds than 32 bits can
    // hold, so the result must stop at INT32_MAX and not wrap to a negative number.
    EXPECT_EQ(Absence::WholeSeconds(eng::DateTime(), eng::DateTime::FromTicks(eng::DateTime::kMaxTicks)),
              INT32_MAX);

    // A stamp stored with negative ticks reads as the calendar's start, not as a time before it.
    testing_support::Harness h;
    SavedState odd;
    odd.lastLoginTicks = -5;
    Put(eng::Files::PathInData("Master.dat"), Written(odd));
    UserDataSystem data;
    data.Load();
    EXPECT_EQ(data.CurMode()->GetLastLoginTime().Ticks(), 0);
}

// FindUpgradeData is given only an upgrade index and the table, so the stage has to come from the
// current mode. The groups here are free-standing objects outside data, which shows that the
// lookup does not depend on who owns the group.
TEST(UserDataLoad, FindUpgradeDataUsesTheCurrentModesStage) {
    // Rows (2, 4) and (5, 4) differ in type so the result tells which stage was used.
    Quilmar::UpgradeInfo table;
    // The two key lists and the data list go together by position: "2" and "4" belong to row(2,
    // 6), "5" and "4" to row(5, 8). All three are set before table.Load().
    table.SetFirstKey({"2", "5"});
    table.SetSecondKey({"4", "4"});
    // Fills a row through its own Serialize from a small JSON object holding just the three fields
    // this test needs.
    auto row = [](int32_t stage, int32_t type) {
        eng::LoadContext context("test", "test");
        eng::JsonPath root;
        const nlohmann::json object{{"stageidx", stage}, {"upgrade_idx", 4}, {"upgrade_type", type}};
        eng::Fields fields(object, context, root);
        Quilmar::UpgradeInfoData data;
        data.Serialize(fields);
        return data;
    };
    table.SetDataList({row(2, 6), row(5, 8)});
    table.Load();

    testing_support::Harness h;
    UserDataSystem data;
    UpgradeGroupData beforeLoad;
    EXPECT_EQ(beforeLoad.FindUpgradeData(4, &table), nullptr);  // no current stage yet
    EXPECT_TRUE(beforeLoad.StageUpgradeCollectionList.Empty());
    data.Load();
    data.CurMode()->GetStageData().StageIdx = 2;
    UpgradeGroupData onStage2;
    ASSERT_TRUE(onStage2.FindUpgradeData(4, &table));
    EXPECT_EQ(onStage2.StageUpgradeCollectionList[0]->UpgradeType, 6);

    // CurMode() now returns another mode with its own stage data, so setting stage 5 there makes
    // the next lookup pick row (5, 4), of type 8.
    data.ChangeDataMode(DataState::Event);
    data.CurMode()->GetStageData().StageIdx = 5;
    UpgradeGroupData onStage5;
    ASSERT_TRUE(onStage5.FindUpgradeData(4, &table));
    EXPECT_EQ(onStage5.StageUpgradeCollectionList[0]->StageIdx, 5);
    EXPECT_EQ(onStage5.StageUpgradeCollectionList[0]->UpgradeType, 8);
    // The current stage is 5 by now, yet the group returns the stage 2 record it already holds: an
    // existing record is matched by upgrade index alone, before the table is used.
    EXPECT_EQ(onStage2.FindUpgradeData(4, &table),
              onStage2.StageUpgradeCollectionList[0]);  // any stage's record
}

}  // namespace
