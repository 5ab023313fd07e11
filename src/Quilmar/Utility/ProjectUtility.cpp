/*
 * Maps rewards to icons, seconds to a localized duration and counter keys to text. The duration
 * and icon lookups read the loaded tables, while the counter text comes from the enum's name table
 * alone. The unit words are static members shared by all callers, so each duration call overwrites
 * them.
 */
#include "Quilmar/Utility/ProjectUtility.h"

#include "Quilmar/Table/Tables.h"
#include "Quilmar/Utility/EnumText.h"
#include "Quilmar/Utility/LocalizeExtention.h"
#include "engine/core/Log.h"

eng::gfx::SpritePtr ProjectUtility::GetRewardItemIconImg(int32_t rewardtype, int32_t rewardidx,
                                                         int32_t /*grade*/) {
    const Config* config = Config::Instance();
    if (!config || rewardtype != static_cast<int32_t>(Config::RewardType::Currency)) return nullptr;
    if (rewardidx == static_cast<int32_t>(Config::CurrencyID::Cash)) return config->GetCommonImg("Gem");
    if (rewardidx == static_cast<int32_t>(Config::CurrencyID::Money)) return config->GetCommonImg("Coin");
    return nullptr;
}

std::string ProjectUtility::GetTimeStringFormattingShort(int seconds) {
    const Quilmar::Localize* localize = Quilmar::Tables::Find<Quilmar::Localize>();
    // All four words are fetched anew, even those the text will not use, so they follow a change
    // of language.
    str_seconds = Quilmar::LocalizeExtention::GetString(localize, "str_time_second");
    str_minute = Quilmar::LocalizeExtention::GetString(localize, "str_time_minute");
    str_hour = Quilmar::LocalizeExtention::GetString(localize, "str_time_hour");
    str_day = Quilmar::LocalizeExtention::GetString(localize, "str_time_day");

    const Quilmar::TimeParts t = Quilmar::TimeParts::Of(seconds);
    std::string text;
    int parts = 0;
    auto append = [&](int number, const std::string& word) {
        if (parts > 0) text += ' ';
        text += eng::ToFormatText(number);
        text += word;
        ++parts;
    };
    if (t.days > 0) append(t.days, str_day);
    if (t.hours > 0) append(t.hours, str_hour);
    // Days and hours together fill both parts, so 90061 seconds shows only 1 day and 1 hour. With
    // a single part before it, a zero unit is skipped: 86405 seconds shows 1 day and 5 seconds.
    if (parts <= 1 && t.minutes > 0) append(t.minutes, str_minute);
    if (parts <= 1) append(t.seconds, str_seconds);
    return text;
}

std::string ProjectUtility::GetRecordCountText(Config::RecordCountKeys key,
                                               std::span<const std::string> args) {
    const std::string name(Quilmar::EnumToName<Config::RecordCountKeys>(Config::RecordCountKeysNames, key));
    // Only StartStage takes a suffix; arguments given with another key are ignored.
    if (key != Config::RecordCountKeys::StartStage) return name;
    if (args.empty()) {
        eng::Log::Warning("GetRecordCountText: StartStage needs the stage index");
        return name;
    }
    return eng::Format("{0}_{1}", name, args[0]);
}
