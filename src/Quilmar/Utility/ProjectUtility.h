#pragma once
// ProjectUtility: the game's text helpers over the framework's: the money text and activation (the
// same rules as Quilmar::Utility), the localized duration text, percentages, named-counter keys and the
// reward icons. What needs the game itself (the reward fly effect) is the game's GoodsEffectPlayer.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Utility/Utility.h"
#include "engine/core/BigInteger.h"
#include "engine/core/Format.h"
#include "engine/gfx/Sprite.h"

class ProjectUtility {
  public:
    static constexpr std::array<char, 26> NumberChar = Quilmar::Utility::NumberChar;

    // The unit words of the last localized duration text ("str_time_day" ...), looked up at each call.
    static inline std::string str_day;
    static inline std::string str_hour;
    static inline std::string str_minute;
    static inline std::string str_seconds;

    static std::string CalculateMoneyToString(const eng::BigInteger& amount) {
        return Quilmar::Utility::CalculateMoneyToString(amount);
    }
    static void SetActiveCheck(eng::SceneObject* object, bool active) {
        Quilmar::Utility::SetActiveCheck(object, active);
    }

    // At most two parts, largest first, number and unit word joined ("1h0s" style with the words of
    // the Localize table): the seconds part is written whenever fewer than two parts precede it, also
    // when it is 0. Negative seconds read as 0.
    static std::string GetTimeStringFormattingShort(int seconds);

    // The icon of a reward from Config's common atlas: "Gem" for cash and "Coin" for money (reward type
    // Currency); null for any other reward or before Config has loaded. The grade is not used.
    static eng::gfx::SpritePtr GetRewardItemIconImg(int32_t rewardtype, int32_t rewardidx, int32_t grade);

    // value * percent / 100, in floats.
    static float PercentCalc(float value, float percent) { return value * percent / 100.f; }

    // The text key of a named counter: its name ("Init", "Navi_Start"); StartStage takes the first
    // argument: "StartStage_3". StartStage without an argument logs a warning and gives "StartStage".
    static std::string GetRecordCountText(Config::RecordCountKeys key, std::span<const std::string> args);
    template <eng::FormatArgument... A>
    static std::string GetRecordCountText(Config::RecordCountKeys key, const A&... args) {
        const std::array<std::string, sizeof...(A)> texts{eng::ToFormatText(args)...};
        return GetRecordCountText(key, std::span<const std::string>(texts));
    }
};
