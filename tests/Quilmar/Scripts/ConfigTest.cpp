/*
 * Loads a small Config from JSON written into a temporary asset folder and checks what its colour
 * and sprite lookups return, which errors loading logs, and how the enum name tables map. Start
 * does the shared work: it fills in the common atlas address, mounts the files, runs the Create
 * routine to its end and keeps the resulting instance. The log is cleared just before loading, so
 * the tests can count exactly the errors that loading causes. Config is one static instance, so it
 * is reset before and after each fixture test. The enum tests at the end need no loaded Config.
 */
#include "Quilmar/Scripts/Config.h"

#include <gtest/gtest.h>
#include <set>
#include "Quilmar/Scripts/RegisterQuilmarSettings.h"
#include "Quilmar/Utility/EnumText.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/assets/Assets.h"
#include "engine/gfx/Sprite.h"
#include "support/Harness.h"
#include "support/TempAssetFolder.h"

namespace {

// The name 'dup' stands in both text lists with different colours, red and green, so a lookup
// shows which entry won. %COMMON% is filled in by Start. The keys must stay spelt as they are
// here, since the colour tests find event_panel through its list.
constexpr const char* kConfig = R"({"type": "Config",
  "_textColorDefines": [{"key_string": "gold", "color": [1, 0.8, 0, 1]}, {"key_string": "dup", "color": "#FF0000"}],
  "_eventTextColorDefines": [{"key_string": "event_blue", "color": "#0000FF"}, {"key_string": "dup", "color": "#00FF00"}],
  "_imageColorDefines": [{"key_string": "panel", "color": "#102030"}],
  "_eventImgaeColorDefines": [{"key_string": "event_panel", "color": [0, 0, 0, 0.5]}],
  "InGameAtlas": "Art/InGame", "CommonAtlas": "%COMMON%"})";
// Shapes rather than emoji: the lookups are under test, not the fonts.
constexpr const char* kInGame = R"({"type": "SpriteAtlas", "pixelsPerUnit": 50,
  "sprites": {"Fish_1": {"shape": "circle", "color": "#3A7BD5", "size": [50, 25]}}})";
// The sprites share no name with the in-game atlas, which lets a test tell whether a lookup strays
// into the other atlas.
constexpr const char* kCommon = R"({"type": "SpriteAtlas",
  "sprites": {"Icon_Noti_Seaweed": {"shape": "rect", "color": "#00FF00", "size": [8, 8]},
              "Coin": {"shape": "circle", "color": "#F2C94C", "size": [16, 16]},
              "Gem": {"shape": "rect", "color": "#5DADE2", "size": [12, 12]}}})";

class ConfigTest : public ::testing::Test {
  protected:
    void SetUp() override { Start("Art/Common"); }
    // The instance is static and would otherwise outlive the test that loaded it.
    void TearDown() override { Config::ResetInstance(); }

    // Loads a Config whose common atlas is at `commonAddress`; both atlas files are there unless the
    // test adds its own under that address.
    void Start(const std::string& commonAddress) {
        Quilmar::RegisterQuilmarSettings();
        Config::ResetInstance();
        std::string config = kConfig;
        // 8 is the length of %COMMON%, so the whole placeholder goes and the quotes around it
        // stay. An empty address leaves "CommonAtlas": "".
        config.replace(config.find("%COMMON%"), 8, commonAddress);
        assets.Add("Config", config);
        assets.Add("Art/InGame", kInGame);
        assets.Add("Art/Common", kCommon);
        assets.Mount(1);
        h.RunFrames(1);
        // Anything logged by registering or mounting is dropped here, so the error counts in the
        // tests cover the loading alone.
        h.Log().Clear();
        h.GetEngine().StartRoutine(Config::Create());
        // Creation takes more than the call that starts it: until the routine has finished,
        // IsCreate is false and Instance gives null.
        EXPECT_FALSE(Config::IsCreate());
        EXPECT_EQ(Config::Instance(), nullptr);
        // A failure here is fatal inside SetUp, so gtest skips the test body and config_ is not
        // used while still null.
        ASSERT_TRUE(h.RunUntil([] { return Config::IsCreate(); }, 5));
        config_ = Config::Instance();
    }

    testing_support::Harness h;
    testing_support::TempAssetFolder assets;
    // Borrowed from Config::Instance(), so it is good only until the next ResetInstance.
    const Config* config_ = nullptr;
};

TEST_F(ConfigTest, ColourLookupsByListAndKind) {
    struct Case {
        const char* name;
        eng::Color text, image;
    };
    const eng::Color white = eng::Color::White();
    // Each name is asked of both lookups. A text colour's name gives white as an image colour and
    // the other way round, the same answer as for an unknown or empty name.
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
        eng::Color t = config_->GetTextColor(c.name), i = config_->GetImageColor(c.name);
        // The tolerance is finer than one step of an 8-bit channel, 1/255 or about 0.0039, so a
        // hex colour that is off by one still fails.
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
    // Red comes from _textColorDefines; the green of the event list is the one dropped. Both
    // atlases load in this fixture, so the repeated name accounts for the only error.
    EXPECT_EQ(config_->GetTextColor("dup"), (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "text colour 'dup' is defined more than once"));
}

TEST_F(ConfigTest, SpritesComeByNameFromTheirOwnAtlasWithoutALog) {
    // Removes the error about 'dup' from loading, so that the empty log checked below speaks for
    // the lookups alone.
    h.Log().Clear();
    eng::gfx::SpritePtr notice = config_->GetCommonImg("Icon_Noti_Seaweed");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->PixelSize(), (eng::Vec2{8, 8}));
    eng::gfx::SpritePtr fish = config_->GetIngameImg("Fish_1");
    ASSERT_NE(fish, nullptr);
    // 50 x 25 pixels at 50 pixels per unit make 1 x 0.5 world units.
    EXPECT_EQ(fish->WorldSize(), (eng::Vec2{1, 0.5f})) << "drawn by the atlas, at its pixels per unit";

    EXPECT_EQ(config_->GetCommonImg("Icon_Noti_Nap"), nullptr);  // a notice kind the atlas has no icon for
    EXPECT_EQ(config_->GetCommonImg("Fish_1"), nullptr);         // each atlas answers for its own sprites
    EXPECT_EQ(config_->GetIngameImg("Coin"), nullptr);
    EXPECT_EQ(config_->GetIngameImg(""), nullptr);
    EXPECT_EQ(config_->GetCommonImg("Icon_Noti_Nap"), nullptr);  // asked again: still silent
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(h.Log().Lines().empty()) << h.Log().Lines().front().text;

    // The atlases are Config's own: the loader dropping what it holds does not take them away.
    eng::Assets::UnloadAll();
    EXPECT_NE(config_->GetIngameImg("Fish_1"), nullptr);
    EXPECT_NE(config_->GetCommonImg("Coin"), nullptr);
}

// A reward's icon: the common atlas's gem for cash, its coin for money, nothing for another reward.
TEST_F(ConfigTest, RewardIconsAreTheCommonAtlasCurrencySprites) {
    constexpr int32_t currency = static_cast<int32_t>(Config::RewardType::Currency);
    constexpr int32_t money = static_cast<int32_t>(Config::CurrencyID::Money);
    constexpr int32_t cash = static_cast<int32_t>(Config::CurrencyID::Cash);
    EXPECT_EQ(ProjectUtility::GetRewardItemIconImg(currency, cash, 1), config_->GetCommonImg("Gem"));
    EXPECT_EQ(ProjectUtility::GetRewardItemIconImg(currency, money, 7), config_->GetCommonImg("Coin"));
    // Two null sprites would compare equal, so this keeps the two checks above from both passing
    // on missing icons.
    EXPECT_NE(config_->GetCommonImg("Gem"), config_->GetCommonImg("Coin"));
    EXPECT_EQ(ProjectUtility::GetRewardItemIconImg(currency,
                                                   static_cast<int32_t>(Config::CurrencyID::GachaCoin), 1),
              nullptr);
    // The cash id under another reward type gives nothing, so the type has to match as well as the
    // id.
    EXPECT_EQ(ProjectUtility::GetRewardItemIconImg(currency + 1, cash, 1), nullptr);
    // config_ came from the instance dropped here, so what follows goes through ProjectUtility
    // only.
    Config::ResetInstance();
    EXPECT_EQ(ProjectUtility::GetRewardItemIconImg(currency, cash, 1), nullptr) << "before Config has loaded";
}

struct MissingAtlasCase {
    const char* name;
    const char* address;  // CommonAtlas
    const char* file;     // written under that address when not null
    const char* logged;   // a fragment of the one error line
};

class ConfigMissingAtlasTest : public ConfigTest, public ::testing::WithParamInterface<MissingAtlasCase> {
  protected:
    // Replaces the base SetUp rather than calling it, since that would load the good atlas. The
    // file has to be added before Start, which mounts the folder.
    void SetUp() override {
        if (GetParam().file) assets.Add(GetParam().address, GetParam().file);
        Start(GetParam().address);
    }
};

TEST_P(ConfigMissingAtlasTest, IsReportedOnceAndItsLookupsGiveNothing) {
    const MissingAtlasCase& c = GetParam();
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 2) << "the repeated colour and the atlas";
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, c.logged));
    h.Log().Clear();
    // The failure was logged once during loading; asking for sprites afterwards must add no line,
    // even for names the usual common atlas has.
    EXPECT_EQ(config_->GetCommonImg("Coin"), nullptr);
    EXPECT_EQ(config_->GetCommonImg("Icon_Noti_Seaweed"), nullptr);
    EXPECT_TRUE(h.Log().Lines().empty()) << h.Log().Lines().front().text;
    // the rest of Config is unaffected
    EXPECT_NE(config_->GetIngameImg("Fish_1"), nullptr);
    EXPECT_EQ(config_->GetTextColor("event_blue"), (eng::Color{0, 0, 1, 1}));
}

// Each row breaks the load at a different point: an address with no file, no address, JSON cut off
// after a comma, and a readable file of the wrong type. The last row points at the Config file
// itself, whose type is "Config".
const MissingAtlasCase kMissingAtlases[] = {
    {"NotInTheCatalog", "Art/Nowhere", nullptr, "CommonAtlas 'Art/Nowhere' is not an address of the catalog"},
    {"NoAddress", "", nullptr, "CommonAtlas '' is not an address"},
    {"Malformed", "Art/Broken", "{\"type\": \"SpriteAtlas\", ", "Art/Broken"},
    {"NotAnAtlas", "Config", nullptr, "is not a SpriteAtlas"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ConfigMissingAtlasTest, ::testing::ValuesIn(kMissingAtlases),
                         [](const ::testing::TestParamInfo<MissingAtlasCase>& info) {
                             // gtest accepts only letters, digits and underscores in these names
                             // and needs them unique, so a new row's name must keep to that.
                             return std::string(info.param.name);
                         });

// Checks that no name and no value occurs twice and that each entry converts both ways. With a
// repeated value, EnumToName could give back only one of the two names. insert().second is false
// for a repeat.
template <class E, size_t N>
void ExpectDistinct(const std::array<eng::EnumName<E>, N>& names) {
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
        // Adds 1 when the suffix matches and 0 otherwise. Values are already known to be distinct,
        // so a count of 28 means that every number from 1 to 28 is present and ends in Display.
        // The other two ranges work the same way: 28 + 11 + 17 = 56 of the 58 entries, which
        // leaves two outside them.
        if (v >= 1 && v <= 28) racks += name.ends_with("Display");
        if (v >= 101 && v <= 111) rooms += name.ends_with("Fishing");
        if (v >= 1001 && v <= 1017) stations += name.ends_with("Cooking");
    }
    EXPECT_EQ(racks, 28);
    EXPECT_EQ(rooms, 11);
    EXPECT_EQ(stations, 17);
    EXPECT_EQ(Quilmar::EnumToName<Config::FoodType>(Config::FoodTypeNames, Config::FoodType::FruiteCake),
              "FruiteCake");
    EXPECT_EQ(static_cast<int>(Config::FoodType::None), -1);
    EXPECT_EQ(Quilmar::EnumFromName<Config::Language>(Config::LanguageNames, "ko"), Config::Language::ko);
    // A name that is not in the table gives nullopt, not a nearest match or a default language.
    EXPECT_EQ(Quilmar::EnumFromName<Config::Language>(Config::LanguageNames, "kr"), std::nullopt);
}

}  // namespace
