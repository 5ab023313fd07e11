/*
 * Measures a state against the bounds on records, total text and digits per amount, and words the
 * reason when one is passed. Exceeded tests them in that order and returns the first failure.
 */
#include "Game/Data/Save/SaveLimits.h"

#include <algorithm>

#include <fmt/format.h>

#include "Quilmar/Utility/EnumText.h"

namespace {

// The bool subtracts as 0 or 1, so "-250" and "250" both give 3. The empty test comes first
// because front() on an empty string is undefined.
size_t Digits(const std::string& amount) {
    return amount.size() - (!amount.empty() && amount.front() == '-');
}

}  // namespace

std::string SaveLimits::TooManyRecords(size_t records) {
    return fmt::format("too many records ({}, at most {})", records, kMaxRecords);
}

std::string SaveLimits::TooMuchText(size_t bytes) {
    return fmt::format("too much text ({} bytes, at most {})", bytes, kMaxTextBytes);
}

std::string SaveLimits::AmountTooLong(size_t digits) {
    return fmt::format("an amount has too many digits ({}, at most {})", digits, kMaxAmountDigits);
}

std::optional<std::string> SaveLimits::Exceeded(const SavedState& state) {
    const size_t records = state.facilities.size() + state.counters.size() + state.upgrades.size() +
                           state.foodLevels.size() + state.tutorial.size();
    // Tested before any amount is converted to text, so a state with too many records is refused
    // cheaply.
    if (records > kMaxRecords) return TooManyRecords(records);

    size_t text = Quilmar::EnumToName<Config::Language>(Config::LanguageNames, state.options.language).size();
    size_t longestAmount = 0;
    auto amount = [&](const eng::BigInteger& value) {
        const std::string digits = value.ToString();
        // The sign counts as text but not as a digit: "-250" adds 4 here and is compared as 3
        // below.
        text += digits.size();
        longestAmount = std::max(longestAmount, Digits(digits));
    };
    amount(state.money);
    for (const SavedState::Facility& f : state.facilities) amount(f.moneyCount);
    for (const SavedState::Counter& c : state.counters) text += c.key.size();
    // Joined with ';' in the file.
    for (const std::string& key : state.tutorial) text += key.size() + 1;
    // The loop charges one separator per key, one more than the join writes: "ab" and "c" add 3 +
    // 2 = 5, less 1 is 4, the length of "ab;c".
    if (!state.tutorial.empty()) --text;
    if (text > kMaxTextBytes) return TooMuchText(text);
    if (longestAmount > kMaxAmountDigits) return AmountTooLong(longestAmount);
    return std::nullopt;
}
