#include "Quilmar/Scripts/Config.h"

#include <set>
#include <gtest/gtest.h>
#include "Quilmar/Scripts/RegisterQuilmarSettings.h"
#include "Quilmar/Utility/EnumText.h"
#include "Quilmar/support/TempAssets.h"
#include "support/Harness.h"

namespace {

constexpr const char* kConfig = R"({"type": "Config",
  "_textColorDefines": [{"key_string": "gold", "color": [1, 0.8, 0, 1]}, {"key_string": "dup", "color": "#FF0000"}],
  "_eventTextColorDefines": [{"key_string": "event_blue", "color": "#0000FF"}, {"key_string": "dup", "color": "#00FF00"}],
  "_imageColorDefines": [{"key_string": "panel", "color": "#102030"}],
  "_eventImgaeColorDefines": [{"key_string": "event_panel", "color": [0, 0, 0, 0.5]}],
  "InGameAtlas": {"sprites": [{"name": "Fish_1", "recipe": "emoji:🐟"}]},
  "CommonAtlas": {"sprites": [{"name": "Icon_Noti_Upgrade", "recipe": "emoji:⬆"}, {"name": "Coin", "recipe": "emoji:🪙"}]}})";

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Quilmar::RegisterQuilmarSettings();
        Config::ResetInstance();
        assets.Add("Config", kConfig);
        assets.Mount(1);
        h.RunFrames(1);
        h.Log().Clear();
        h.GetEngine().StartRoutine(Config::Create());
        EXPECT_FALSE(Config::IsCreate());
        EXPECT_EQ(Config::Instance(), nullptr);
        ASSERT_TRUE(h.RunUntil([] { return Config::IsCreate(); }, 5));
        config = Config::Instance();
    }
    void TearDown() override { Config::ResetInstance(); }

    testing_support::Harness h;
    quilmar_test::TempAssets assets;
    const Config* config = nullptr;
};

TEST_F(ConfigTest, ColourLookupsByListAndKind) {
    struct Case {
        const char* name;
        eng::Color text, image;
    };
    const eng::Color white = eng::Color::White();
    const Case cases[] = {
        {"gold", {1, 0.8f, 0, 1}, white},
        {"event_blue", {0, 0, 1, 1}, white},  // only in the event list
        {"panel", white, {0x10 / 255.f, 0x20 / 255.f, 0x30 / 255.f, 1}},
        {"event_panel", white, {0, 0, 0, 0.5f}},
        {"", white, white},
        {"unknown", white, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Color t = config->GetTextColor(c.name), i = config->GetImageColor(c.name);
        EXPECT_NEAR(t.r, c.text.r, 1e-3);
        EXPECT_NEAR(t.g, c.text.g, 1e-3);
        EXPECT_NEAR(t.b, c.text.b, 1e-3);
        EXPECT_NEAR(t.a, c.text.a, 1e-3);
        EXPECT_NEAR(i.r, c.image.r, 1e-3);
        EXPECT_NEAR(i.g, c.image.g, 1e-3);
        EXPECT_NEAR(i.b, c.image.b, 1e-3);
        EXPECT_NEAR(i.a, c.image.a, 1e-3);
    }
}

TEST_F(ConfigTest, ANameRepeatedAcrossTheTwoListsKeepsTheFirstAndIsReported) {
    EXPECT_EQ(config->GetTextColor("dup"), (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "text colour 'dup' is defined more than once"));
}

TEST_F(ConfigTest, AtlasPicturesByName) {
    ASSERT_NE(config->GetCommonImg("Icon_Noti_Upgrade"), nullptr);
    EXPECT_EQ(config->GetCommonImg("Icon_Noti_Upgrade")->recipe, "emoji:⬆");
    EXPECT_EQ(config->GetCommonImg("Icon_Noti_Boost"), nullptr);
    EXPECT_EQ(config->GetCommonImg("Fish_1"), nullptr);  // each atlas answers for its own pictures
    ASSERT_NE(config->GetIngameImg("Fish_1"), nullptr);
    EXPECT_EQ(config->GetIngameImg("Coin"), nullptr);
}

template <class E, size_t N> void ExpectDistinct(const std::array<eng::EnumName<E>, N>& names) {
    std::set<std::string_view> seenNames;
    std::set<E> seenValues;
    for (const auto& n : names) {
        EXPECT_TRUE(seenNames.insert(n.name).second) << n.name;
        EXPECT_TRUE(seenValues.insert(n.value).second) << n.name;
        EXPECT_EQ(Quilmar::EnumFromName<E>(names, n.name), n.value);
        EXPECT_EQ(Quilmar::EnumToName<E>(names, n.value), n.name);
    }
}

TEST(ConfigEnumsTest, NameTablesAreCompleteAndTheFacilityRangesHold) {
    ExpectDistinct(Config::LanguageNames);
    ExpectDistinct(Config::CurrencyIDNames);
    ExpectDistinct(Config::RewardTypeNames);
    ExpectDistinct(Config::RecordCountKeysNames);
    ExpectDistinct(Config::FacilityTypeIdxNames);
    ExpectDistinct(Config::FoodTypeNames);
    EXPECT_EQ(Config::FacilityTypeIdxNames.size(), 58u);
    EXPECT_EQ(Config::FoodTypeNames.size(), 29u);

    int racks = 0, rooms = 0, stations = 0;
    for (const auto& n : Config::FacilityTypeIdxNames) {
        int v = static_cast<int>(n.value);
        std::string_view name = n.name;
        if (v >= 1 && v <= 28) racks += name.ends_with("Display");
        if (v >= 101 && v <= 111) rooms += name.ends_with("Fishing");
        if (v >= 1001 && v <= 1017) stations += name.ends_with("Cooking");
    }
    EXPECT_EQ(racks, 28);
    EXPECT_EQ(rooms, 11);
    EXPECT_EQ(stations, 17);
    EXPECT_EQ(Quilmar::EnumToName<Config::FoodType>(Config::FoodTypeNames, Config::FoodType::FruiteCake), "FruiteCake");
    EXPECT_EQ(static_cast<int>(Config::FoodType::None), -1);
    EXPECT_EQ(Quilmar::EnumFromName<Config::Language>(Config::LanguageNames, "ko"), Config::Language::ko);
    EXPECT_EQ(Quilmar::EnumFromName<Config::Language>(Config::LanguageNames, "kr"), std::nullopt);
}

}  // namespace
