// Localized texts: every key the game names, in English, Korean and Japanese, with matching
// placeholders.
#include <set>
#include <string>
#include <string_view>
#include "validate-content/Checks.h"

namespace content {

namespace {

// Keys the game's code and the guided first play name directly.
constexpr const char* kCodeTexts[] = {
    "str_time_second",
    "str_time_minute",
    "str_time_hour",
    "str_time_day",
    "str_error",
    "str_level",
    "str_lv_max",
    "str_max",
    "str_popup_option_language_en",
    "str_popup_option_language_ko",
    "str_popup_option_language_ja",
    "str_stage_allclear",
    "str_tutorial_char",
    "str_toast_tutorial_tower_open",
    "str_desc_tutorial_enhance_complete",
    "str_tutorial_stop_desc",
    "food_01",
    "food_02",
    "food_03",
    "food_04",
    "food_05",
    "food_06",
    "food_09",
    "offline_time_value",
    "offline_time_middle_value",
    "ad_vehicle_value",
    "str_save_failed",
    "str_save_restored",
};

// The placeholder numbers of a composite format ("{0}", "{1:N0}"; "{{" and "}}" are literal braces), or
// nothing when the format is malformed and formatting it would fail.
std::optional<std::set<int>> Placeholders(std::string_view text) {
    // A set ignores order and repeats, so a translation may move {1} before {0} or use {0} twice.
    // An empty set means a valid text without placeholders, which is not the same as nullopt.
    std::set<int> found;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // The end of a placeholder is jumped over below, so a closing brace met here is either
        // half of a literal pair or unpaired.
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') continue;
        // Literal pairs have to be ruled out before a placeholder is read: "{{0}}" yields no
        // placeholder.
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        size_t end = text.find('}', i);
        if (end == std::string_view::npos) return std::nullopt;
        // The text between the braces: for "{1:N0}" this is "1:N0".
        std::string_view inside = text.substr(i + 1, end - i - 1);
        size_t digits = 0;
        while (digits < inside.size() && inside[digits] >= '0' && inside[digits] <= '9') ++digits;
        // The number has to come first and be followed by nothing, a comma or a colon. "{}",
        // "{name}" and "{0 }" are all refused.
        if (digits == 0 || (digits < inside.size() && inside[digits] != ',' && inside[digits] != ':'))
            return std::nullopt;
        // Only the number is kept, so "{1:N0}" and "{1}" count as the same placeholder.
        found.insert(std::stoi(std::string(inside.substr(0, digits))));
        // Lands on the closing brace, and the loop's own increment then steps past it.
        i = end;
    }
    return found;
}

// The set is sorted, so numbers come out in ascending order, as in "{0} {1}". The outer doubled
// braces in the format print as single ones.
std::string Describe(const std::set<int>& placeholders) {
    if (placeholders.empty()) return "none";
    std::string out;
    for (int p : placeholders) out += (out.empty() ? "" : " ") + fmt::format("{{{}}}", p);
    return out;
}

void CheckLanguages(const ContentIndex& x, Reporter& r) {
    // Read without a null test, so the caller has to make sure that Localize is there.
    const auto& rows = x.localize->DataList();
    struct Language {
        const char* name;
        // A pointer to the column's accessor lets one loop serve all three languages.
        const std::string& (Quilmar::LocalizeData::*text)() const;
    };
    // English has to stay first, because the loop takes entry 0 as the reference for the others.
    static constexpr Language kLanguages[] = {{"English", &Quilmar::LocalizeData::en},
                                              {"Korean", &Quilmar::LocalizeData::ko},
                                              {"Japanese", &Quilmar::LocalizeData::ja}};
    for (size_t i = 0; i < rows.size(); ++i) {
        // Starts unset for each row and stays so when the English text is empty or malformed. The
        // other languages are then still checked on their own, but not compared.
        std::optional<std::set<int>> english;
        for (const Language& language : kLanguages) {
            const std::string& text = (rows[i].*language.text)();
            if (text.empty()) {
                r.Row(*x.localize, i, fmt::format("the {} text is empty", language.name));
                continue;
            }
            std::optional<std::set<int>> found = Placeholders(text);
            if (!found) {
                r.Row(*x.localize, i,
                      fmt::format("the {} text \"{}\" is not a valid format (unpaired brace)", language.name,
                                  text));
                continue;
            }
            // If English has {0} and {1}, a Korean text with "{1} {0}" passes, while a Japanese
            // one with only {0} is reported.
            if (&language == &kLanguages[0])
                english = found;
            else if (english && *english != *found)
                r.Row(*x.localize, i,
                      fmt::format("the {} text has placeholders {} but the English text has {}",
                                  language.name, Describe(*found), Describe(*english)));
        }
    }
}

}  // namespace

void CheckTexts(const ContentIndex& x, Reporter& r) {
    if (!x.localize) return;
    CheckLanguages(x, r);
    // These keys come from code, not from a row, so a missing one is reported on the table as a
    // whole.
    for (const char* key : kCodeTexts)
        if (!x.Text(key)) r.File(*x.localize, fmt::format("key \"{}\" is missing (the game names it)", key));
    if (x.fishInfo) {
        const auto& rows = x.fishInfo->DataList();
        for (size_t i = 0; i < rows.size(); ++i) {
            // The number is not padded: idx 7 needs "food_name_7".
            std::string key = fmt::format("food_name_{}", rows[i].idx());
            if (!x.Text(key))
                r.Row(*x.fishInfo, i, fmt::format("the food's name \"{}\" is not in Localize", key));
        }
    }
    if (x.upgradeInfo) {
        const auto& rows = x.upgradeInfo->DataList();
        for (size_t i = 0; i < rows.size(); ++i) {
            // Name and description are tested separately, so one row can get two messages.
            if (!x.Text(rows[i].name()))
                r.Row(*x.upgradeInfo, i, fmt::format("name \"{}\" is not in Localize", rows[i].name()));
            if (!x.Text(rows[i].desc()))
                r.Row(*x.upgradeInfo, i, fmt::format("desc \"{}\" is not in Localize", rows[i].desc()));
        }
    }
    if (x.stageInfo) {
        const auto& rows = x.stageInfo->DataList();
        // No row is exempt, so the last stage needs a nextstage_name found in Localize too.
        for (size_t i = 0; i < rows.size(); ++i)
            if (!x.Text(rows[i].nextstage_name()))
                r.Row(*x.stageInfo, i,
                      fmt::format("nextstage_name \"{}\" is not in Localize", rows[i].nextstage_name()));
    }
}

}  // namespace content
