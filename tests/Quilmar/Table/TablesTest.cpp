/*
 * Loads small table files through the Tables singleton and checks that a table is found by its
 * exact class with its lookup built, and that a bad list entry costs one error while the other
 * entries still load. LoadTables writes the listing asset, mounts the folder and runs the
 * singleton's routine. The instance and the loaded assets outlive one load, so a test that loads
 * repeatedly has to reset the first and unload the second in between.
 */
#include "Quilmar/Table/Tables.h"

#include <gtest/gtest.h>
#include "Quilmar/Scripts/RegisterQuilmarSettings.h"
#include "Quilmar/Table/TableClasses.h"
#include "support/Harness.h"
#include "support/TempAssetFolder.h"

namespace {

constexpr const char* kFish =
    R"({"type": "FishInfo", "mFirstKey": ["1"], "mDataList": [{"idx": 1, "icon": "Fish_1", "base_revenue": 5}]})";
constexpr const char* kDefine =
    R"({"type": "Define", "mFirstKey": ["boost_time"], "mDataList": [{"index": "boost_time", "value": 120}]})";
// The same class and key as kFish with another icon, so the icon of row 1 tells which file was
// kept.
constexpr const char* kOtherFish =
    R"({"type": "FishInfo", "mFirstKey": ["1"], "mDataList": [{"idx": 1, "icon": "Other", "base_revenue": 9}]})";

class TablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Quilmar::RegisterQuilmarSettings();
        Quilmar::Tables::ResetInstance();
        assets.Add("Tables/FishInfo", kFish);
        assets.Add("Tables/Define", kDefine);
        assets.Add("Tables/OtherFish", kOtherFish);
        // A number where the list of keys belongs makes this file fail to load; only a case that
        // lists it is affected.
        assets.Add("Tables/Broken", R"({"type": "FishInfo", "mFirstKey": 3})");
    }
    void TearDown() override { Quilmar::Tables::ResetInstance(); }

    // Loads the "Tables" asset listing `list` through its singleton routine.
    Quilmar::Tables* LoadTables(const std::string& list) {
        assets.Add("Tables", R"({"type": "Tables", "tableList": )" + list + "}");
        assets.Mount(1);
        h.RunFrames(1);
        h.GetEngine().StartRoutine(Quilmar::Tables::Create());
        // The result is not checked here: if no instance was stored, Instance() gives null and the
        // caller's ASSERT_NE reports it.
        h.RunUntil([] { return Quilmar::Tables::IsCreate(); }, 5);
        return Quilmar::Tables::Instance();
    }

    testing_support::Harness h;
    testing_support::TempAssetFolder assets;
};

TEST_F(TablesTest, FindsEachListedTableByItsExactClassWithItsLookupsBuilt) {
    Quilmar::Tables* tables = LoadTables(R"(["Tables/FishInfo", "Tables/Define"])");
    ASSERT_NE(tables, nullptr);
    const auto* fish = tables->GetTable<Quilmar::FishInfo>();
    ASSERT_NE(fish, nullptr);
    ASSERT_NE(fish->GetData(1), nullptr);
    EXPECT_EQ(fish->GetData(1)->icon(), "Fish_1");
    const auto* define = tables->GetTable<Quilmar::Define>();
    ASSERT_NE(define, nullptr);
    ASSERT_NE(define->GetData("boost_time"), nullptr);
    EXPECT_EQ(define->GetData("boost_time")->value(), 120);

    // Not listed, or asked for by a base class: nothing, and nothing logged.
    h.Log().Clear();
    EXPECT_EQ(tables->GetTable<Quilmar::StageInfo>(), nullptr);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((tables->GetTable<Quilmar::Table<Quilmar::FishInfoData, int32_t>>()), nullptr);
    EXPECT_EQ(tables->GetTable<Quilmar::TableBase>(), nullptr);
    EXPECT_TRUE(h.Log().Lines().empty());
}

TEST_F(TablesTest, AMalformedListIsReportedAndTheBadEntriesSkipped) {
    struct Case {
        const char* name;
        const char* list;
        const char* error;  // a fragment of the one error expected
        const char* icon;   // the FishInfo row 1 that wins
        // False only for the case whose list leaves Define out; in the others Define follows the
        // bad entry and so shows that loading went on.
        bool defineLoaded;
    };
    const Case cases[] = {
        {"a class listed twice keeps the first",
         R"(["Tables/FishInfo", "Tables/OtherFish", "Tables/Define"])",
         "entry 1 ('Tables/OtherFish') lists FishInfo a second time", "Fish_1", true},
        {"an empty entry", R"(["", "Tables/FishInfo", "Tables/Define"])", "entry 0 of tableList is empty",
         "Fish_1", true},
        {"an address the catalog lacks", R"(["Tables/Nope", "Tables/OtherFish"])", "Tables/Nope", "Other",
         false},
        {"a broken table file", R"(["Tables/Broken", "Tables/Define", "Tables/OtherFish"])", "mFirstKey",
         "Other", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, IsCreate would still hold from the previous case and LoadTables would
        // return the old tables.
        Quilmar::Tables::ResetInstance();
        h.Log().Clear();
        Quilmar::Tables* tables = LoadTables(c.list);
        ASSERT_NE(tables, nullptr);
        // Exactly one, so a failed file must not be reported a second time by the list that names
        // it.
        EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 1);
        EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, c.error));
        const auto* fish = tables->GetTable<Quilmar::FishInfo>();
        ASSERT_NE(fish, nullptr);
        EXPECT_EQ(fish->GetData(1)->icon(), c.icon);
        EXPECT_EQ(tables->GetTable<Quilmar::Define>() != nullptr, c.defineLoaded);
        eng::Assets::UnloadAll();  // the next case reads the files afresh
    }
}

}  // namespace
