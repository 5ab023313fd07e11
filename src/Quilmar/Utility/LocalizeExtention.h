#pragma once
// Quilmar::LocalizeExtention: the text of a Localize key in the player's language.
//     LocalizeExtention::GetString(tables->GetTable<Localize>(), "str_time_second")
//     LocalizeExtention::GetFormat(localize, "upgrade_desc", value)
#include <array>
#include <span>
#include <string>
#include <string_view>
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Table/Define/Localize.h"
#include "engine/core/Format.h"

namespace Quilmar {

class ILanguageSource;

class LocalizeExtention {
  public:
    // The source of the player's language; it must outlive its registration (null clears it: English).
    static void SetLanguageSource(const ILanguageSource* source);
    static Config::Language CurrentLanguage();

    // The key's text: ja for Japanese, ko for Korean, en for any other language. A key without a row
    // (or no table) gives "empty!!" and the key, or "" with IsEmptyReturn.
    static std::string GetString(const Localize* table, std::string_view key, bool IsEmptyReturn = false);

    // GetString's text used as a composite format ("{0}", "{1}"). A text whose placeholders do not fit
    // the arguments comes back as written, with one warning.
    static std::string GetFormat(const Localize* table, std::string_view key,
                                 std::span<const std::string> args);
    template <eng::FormatArgument... A>
    static std::string GetFormat(const Localize* table, std::string_view key, const A&... args) {
        const std::array<std::string, sizeof...(A)> texts{eng::ToFormatText(args)...};
        return GetFormat(table, key, std::span<const std::string>(texts));
    }
};

}  // namespace Quilmar
