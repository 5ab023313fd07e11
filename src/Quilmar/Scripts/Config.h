#pragma once
// Config ("Config"): named text and image colours, the two sprite atlases and the enumerations the
// subsystems share. The first settings asset start-up loads; Load builds the colour lookups and loads
// the atlases, which it then holds for the rest of the process:
//     "InGameAtlas": "Art/InGame",   world pictures: facilities, foods, stage showcases
//     "CommonAtlas": "Art/Common"    interface icons: upgrades, "Icon_Noti_<kind>", "Coin", "Gem"
//
// Sections: enumerations · colours and atlases · asset
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "Quilmar/Table/ILoader.h"
#include "Quilmar/Table/SingletonSettingsAsset.h"
#include "engine/assets/Fields.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Sprite.h"

namespace eng::gfx {
class SpriteAtlas;
}

class Config : public Quilmar::SingletonSettingsAsset<Config>, public Quilmar::ILoader {
  public:
    // ---- enumerations (values are table keys and saved data: never renumber) ----
    // the player's text language; saved by name; new players start with ko
    enum class Language : int32_t {
        en = 0,
        ko = 1,
        ja = 2,
    };
    static constexpr std::array<eng::EnumName<Language>, 3> LanguageNames{{
        {"en", Language::en},
        {"ko", Language::ko},
        {"ja", Language::ja},
    }};

    // currency index of rewards and the HUD mirrors (Money and EnergyMoney arbitrary-precision, Cash and
    // GachaCoin 32-bit)
    enum class CurrencyID : int32_t {
        Money = 1,
        Cash = 2,
        EnergyMoney = 3,
        GachaCoin = 4,
    };
    static constexpr std::array<eng::EnumName<CurrencyID>, 4> CurrencyIDNames{{
        {"Money", CurrencyID::Money},
        {"Cash", CurrencyID::Cash},
        {"EnergyMoney", CurrencyID::EnergyMoney},
        {"GachaCoin", CurrencyID::GachaCoin},
    }};

    // reward type of UserDataSystem::SetReward
    enum class RewardType : int32_t {
        Currency = 1,
    };
    static constexpr std::array<eng::EnumName<RewardType>, 1> RewardTypeNames{{
        {"Currency", RewardType::Currency},
    }};

    // named counters of the player state
    enum class RecordCountKeys : int32_t {
        Init = 0,
        StartStage = 1,
        Navi_Start = 2,
    };
    static constexpr std::array<eng::EnumName<RecordCountKeys>, 3> RecordCountKeysNames{{
        {"Init", RecordCountKeys::Init},
        {"StartStage", RecordCountKeys::StartStage},
        {"Navi_Start", RecordCountKeys::Navi_Start},
    }};

    // facility index: 1..28 display racks, 101..111 fish rooms, 1000 the checkout counter, 1001..1017 cooking
    // stations
    enum class FacilityTypeIdx : int32_t {
        None = 0,
        RedSnapperDisplay = 1,
        MackerelDisplay = 2,
        TropicalFishDisplay = 3,
        CrabDisplay = 4,
        GrilledRedSnapperDisplay = 5,
        SnapperRamenDisplay = 6,
        TropicalFishCurryDisplay = 7,
        GrilledCrabDisplay = 8,
        CrabCurryDisplay = 9,
        AppleDisplay = 10,
        OrangeDisplay = 11,
        CuttingAppleDisplay = 12,
        CakeDisplay = 13,
        SquidDisplay = 14,
        CodDisplay = 15,
        GrilledSquidDisplay = 16,
        SteamedCodDisplay = 17,
        SquidRiceBowlDisplay = 18,
        SeafoodStewDisplay = 19,
        SeafoodRisottoDisplay = 20,
        RedStarfishDisplay = 21,
        ShrimpDisplay = 22,
        OctopusDisplay = 23,
        MushroomDisplay = 24,
        FriedStarfishDisplay = 25,
        AssortedFriesDisplay = 26,
        SeafoodCutletDisplay = 27,
        FriedRiceDisplay = 28,
        RedSnapperFishing = 101,
        MackerelFishing = 102,
        TropicalFishFishing = 103,
        CrabFishing = 104,
        AppleFishing = 105,
        OrangeFishing = 106,
        SquidFishing = 107,
        CodFishing = 108,
        RedStarfishFishing = 109,
        ShrimpFishing = 110,
        OctopusFishing = 111,
        CheckoutCounter = 1000,
        RedSnapperCooking = 1001,
        SnapperRamenCooking = 1002,
        TropicalFishCurryCooking = 1003,
        GrilledCrabCooking = 1004,
        CrabCurryCooking = 1005,
        CuttingAppleCooking = 1006,
        FruitCakeCooking = 1007,
        GrilledSquidCooking = 1008,
        SteamedCodCooking = 1009,
        SquidRiceBowlCooking = 1010,
        SeafoodStewCooking = 1011,
        SeafoodRisottoCooking = 1012,
        MushroomToStarfishExchangeCooking = 1013,
        FriedStarfishCooking = 1014,
        AssortedFriesCooking = 1015,
        SeafoodCutletCooking = 1016,
        FriedRiceCooking = 1017,
    };
    static constexpr std::array<eng::EnumName<FacilityTypeIdx>, 58> FacilityTypeIdxNames{{
        {"None", FacilityTypeIdx::None},
        {"RedSnapperDisplay", FacilityTypeIdx::RedSnapperDisplay},
        {"MackerelDisplay", FacilityTypeIdx::MackerelDisplay},
        {"TropicalFishDisplay", FacilityTypeIdx::TropicalFishDisplay},
        {"CrabDisplay", FacilityTypeIdx::CrabDisplay},
        {"GrilledRedSnapperDisplay", FacilityTypeIdx::GrilledRedSnapperDisplay},
        {"SnapperRamenDisplay", FacilityTypeIdx::SnapperRamenDisplay},
        {"TropicalFishCurryDisplay", FacilityTypeIdx::TropicalFishCurryDisplay},
        {"GrilledCrabDisplay", FacilityTypeIdx::GrilledCrabDisplay},
        {"CrabCurryDisplay", FacilityTypeIdx::CrabCurryDisplay},
        {"AppleDisplay", FacilityTypeIdx::AppleDisplay},
        {"OrangeDisplay", FacilityTypeIdx::OrangeDisplay},
        {"CuttingAppleDisplay", FacilityTypeIdx::CuttingAppleDisplay},
        {"CakeDisplay", FacilityTypeIdx::CakeDisplay},
        {"SquidDisplay", FacilityTypeIdx::SquidDisplay},
        {"CodDisplay", FacilityTypeIdx::CodDisplay},
        {"GrilledSquidDisplay", FacilityTypeIdx::GrilledSquidDisplay},
        {"SteamedCodDisplay", FacilityTypeIdx::SteamedCodDisplay},
        {"SquidRiceBowlDisplay", FacilityTypeIdx::SquidRiceBowlDisplay},
        {"SeafoodStewDisplay", FacilityTypeIdx::SeafoodStewDisplay},
        {"SeafoodRisottoDisplay", FacilityTypeIdx::SeafoodRisottoDisplay},
        {"RedStarfishDisplay", FacilityTypeIdx::RedStarfishDisplay},
        {"ShrimpDisplay", FacilityTypeIdx::ShrimpDisplay},
        {"OctopusDisplay", FacilityTypeIdx::OctopusDisplay},
        {"MushroomDisplay", FacilityTypeIdx::MushroomDisplay},
        {"FriedStarfishDisplay", FacilityTypeIdx::FriedStarfishDisplay},
        {"AssortedFriesDisplay", FacilityTypeIdx::AssortedFriesDisplay},
        {"SeafoodCutletDisplay", FacilityTypeIdx::SeafoodCutletDisplay},
        {"FriedRiceDisplay", FacilityTypeIdx::FriedRiceDisplay},
        {"RedSnapperFishing", FacilityTypeIdx::RedSnapperFishing},
        {"MackerelFishing", FacilityTypeIdx::MackerelFishing},
        {"TropicalFishFishing", FacilityTypeIdx::TropicalFishFishing},
        {"CrabFishing", FacilityTypeIdx::CrabFishing},
        {"AppleFishing", FacilityTypeIdx::AppleFishing},
        {"OrangeFishing", FacilityTypeIdx::OrangeFishing},
        {"SquidFishing", FacilityTypeIdx::SquidFishing},
        {"CodFishing", FacilityTypeIdx::CodFishing},
        {"RedStarfishFishing", FacilityTypeIdx::RedStarfishFishing},
        {"ShrimpFishing", FacilityTypeIdx::ShrimpFishing},
        {"OctopusFishing", FacilityTypeIdx::OctopusFishing},
        {"CheckoutCounter", FacilityTypeIdx::CheckoutCounter},
        {"RedSnapperCooking", FacilityTypeIdx::RedSnapperCooking},
        {"SnapperRamenCooking", FacilityTypeIdx::SnapperRamenCooking},
        {"TropicalFishCurryCooking", FacilityTypeIdx::TropicalFishCurryCooking},
        {"GrilledCrabCooking", FacilityTypeIdx::GrilledCrabCooking},
        {"CrabCurryCooking", FacilityTypeIdx::CrabCurryCooking},
        {"CuttingAppleCooking", FacilityTypeIdx::CuttingAppleCooking},
        {"FruitCakeCooking", FacilityTypeIdx::FruitCakeCooking},
        {"GrilledSquidCooking", FacilityTypeIdx::GrilledSquidCooking},
        {"SteamedCodCooking", FacilityTypeIdx::SteamedCodCooking},
        {"SquidRiceBowlCooking", FacilityTypeIdx::SquidRiceBowlCooking},
        {"SeafoodStewCooking", FacilityTypeIdx::SeafoodStewCooking},
        {"SeafoodRisottoCooking", FacilityTypeIdx::SeafoodRisottoCooking},
        {"MushroomToStarfishExchangeCooking", FacilityTypeIdx::MushroomToStarfishExchangeCooking},
        {"FriedStarfishCooking", FacilityTypeIdx::FriedStarfishCooking},
        {"AssortedFriesCooking", FacilityTypeIdx::AssortedFriesCooking},
        {"SeafoodCutletCooking", FacilityTypeIdx::SeafoodCutletCooking},
        {"FriedRiceCooking", FacilityTypeIdx::FriedRiceCooking},
    }};

    // food index (names spelled as the data uses them)
    enum class FoodType : int32_t {
        None = -1,
        RedSnapper = 1,
        Mackerel = 2,
        GrilledRedSnapper = 3,
        MackerelSnapperRamen = 4,
        TropicalFish = 5,
        Crab = 6,
        TropicalFishCurry = 7,
        GrilledCrab = 8,
        GrilledCrabCurry = 9,
        Apple = 10,
        Orange = 11,
        CuttingApple = 12,
        FruiteCake = 13,
        Squid = 14,
        Cod = 15,
        GrilledSquid = 16,
        SteamedCod = 17,
        SquidRiceBowl = 18,
        SeafoodStew = 19,
        SeafoodRisotto = 20,
        RedStarFish = 21,
        FriedStarfish = 22,
        Shrimp = 23,
        Mushroom = 24,
        AssortedFried = 25,
        Octopus = 26,
        SeafoodCutlet = 27,
        FriedRiceBowl = 28,
    };
    static constexpr std::array<eng::EnumName<FoodType>, 29> FoodTypeNames{{
        {"None", FoodType::None},
        {"RedSnapper", FoodType::RedSnapper},
        {"Mackerel", FoodType::Mackerel},
        {"GrilledRedSnapper", FoodType::GrilledRedSnapper},
        {"MackerelSnapperRamen", FoodType::MackerelSnapperRamen},
        {"TropicalFish", FoodType::TropicalFish},
        {"Crab", FoodType::Crab},
        {"TropicalFishCurry", FoodType::TropicalFishCurry},
        {"GrilledCrab", FoodType::GrilledCrab},
        {"GrilledCrabCurry", FoodType::GrilledCrabCurry},
        {"Apple", FoodType::Apple},
        {"Orange", FoodType::Orange},
        {"CuttingApple", FoodType::CuttingApple},
        {"FruiteCake", FoodType::FruiteCake},
        {"Squid", FoodType::Squid},
        {"Cod", FoodType::Cod},
        {"GrilledSquid", FoodType::GrilledSquid},
        {"SteamedCod", FoodType::SteamedCod},
        {"SquidRiceBowl", FoodType::SquidRiceBowl},
        {"SeafoodStew", FoodType::SeafoodStew},
        {"SeafoodRisotto", FoodType::SeafoodRisotto},
        {"RedStarFish", FoodType::RedStarFish},
        {"FriedStarfish", FoodType::FriedStarfish},
        {"Shrimp", FoodType::Shrimp},
        {"Mushroom", FoodType::Mushroom},
        {"AssortedFried", FoodType::AssortedFried},
        {"Octopus", FoodType::Octopus},
        {"SeafoodCutlet", FoodType::SeafoodCutlet},
        {"FriedRiceBowl", FoodType::FriedRiceBowl},
    }};

    // ---- colours and atlases ----
    struct ColorDefine {
        std::string key_string;  // the colour's name
        eng::Color color;        // r, g, b, a each 0..1
        void Serialize(eng::Fields& f) {
            f.Field("key_string", key_string);
            f.Field("color", color);
        }
    };

    // ---- asset ----
    void Serialize(eng::Fields& f) override;
    // Builds both colour lookups and loads both atlases (at once: start-up needs them before the first
    // screen). A name repeated across a pair of lists keeps its first colour and is reported as an error
    // (the asset is malformed); an atlas that does not load is reported once and stays empty.
    void Load() override;

    // The colour of that name, or white; never logs. Text and image colours are separate namespaces.
    eng::Color GetTextColor(std::string_view name) const;
    eng::Color GetImageColor(std::string_view name) const;
    // The sprite of that name in the in-game / common atlas, or null; never logs.
    eng::gfx::SpritePtr GetIngameImg(std::string_view name) const;
    eng::gfx::SpritePtr GetCommonImg(std::string_view name) const;
    // Has the loader make both atlases ahead (eng::Assets::Prepare) before Load looks them up, so that
    // they are made over the frames of the boot (eng::Assets::SetStepsPerFrame), not inside Load's frame.
    eng::Routine Prepare() const;
    // The loaded atlases (tools); null before Load or when the atlas did not load.
    const eng::gfx::SpriteAtlas* InGameSprites() const { return inGameSprites_.get(); }
    const eng::gfx::SpriteAtlas* CommonSprites() const { return commonSprites_.get(); }

  private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ColorDic = std::unordered_map<std::string, eng::Color, NameHash, std::equal_to<>>;
    static void Fill(ColorDic& dic, const std::vector<ColorDefine>& first,
                     const std::vector<ColorDefine>& second, std::string_view kind);
    static std::shared_ptr<const eng::gfx::SpriteAtlas> LoadAtlas(std::string_view field,
                                                                  const std::string& address);
    static eng::gfx::SpritePtr Lookup(const eng::gfx::SpriteAtlas* atlas, std::string_view name);

    std::vector<ColorDefine> _textColorDefines;
    std::vector<ColorDefine> _eventTextColorDefines;
    ColorDic _textColorDefinesDic;
    std::vector<ColorDefine> _imageColorDefines;
    std::vector<ColorDefine> _eventImgaeColorDefines;
    ColorDic _imageColorDefinesDic;
    std::string InGameAtlas;  // atlas address of the world pictures: facilities, foods, stage showcases
    std::string CommonAtlas;  // atlas address of the interface icons: upgrades, notices, currencies
    std::shared_ptr<const eng::gfx::SpriteAtlas> inGameSprites_;
    std::shared_ptr<const eng::gfx::SpriteAtlas> commonSprites_;
};
