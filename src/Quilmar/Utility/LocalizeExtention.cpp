/*
 * Picks the text of a Localize row by the current language, which comes from one process-wide
 * source pointer that SetLanguageSource replaces and each lookup reads again.
 */
#include "Quilmar/Utility/LocalizeExtention.h"

#include "Quilmar/Utility/ILanguageSource.h"

namespace Quilmar {

namespace {
// Returns the pointer by reference, so the setter and the readers work on the same slot.
const ILanguageSource*& Source() {
    static const ILanguageSource* source = nullptr;
    return source;
}
}  // namespace

void LocalizeExtention::SetLanguageSource(const ILanguageSource* source) {
    Source() = source;
}

Config::Language LocalizeExtention::CurrentLanguage() {
    return Source() ? Source()->CurrentLanguage() : Config::Language::en;
}

std::string LocalizeExtention::GetString(const Localize* table, std::string_view key, bool IsEmptyReturn) {
    const LocalizeData* row = table ? table->GetData(key) : nullptr;
    if (!row) return IsEmptyReturn ? std::string() : "empty!!" + std::string(key);
    switch (CurrentLanguage()) {
        case Config::Language::ja:
            return row->ja();
        case Config::Language::ko:
            return row->ko();
        default:
            return row->en();
    }
}

std::string LocalizeExtention::GetFormat(const Localize* table, std::string_view key,
                                         std::span<const std::string> args) {
    // A missing key is not special here: its "empty!!" text goes through eng::Format like a real
    // one.
    return eng::Format(GetString(table, key), args);
}

}  // namespace Quilmar
