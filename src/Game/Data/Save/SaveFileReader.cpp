/*
 * Turns the bytes of a save file into a SavedState, or into nothing plus a reason. Work runs from
 * cheap to costly: file size, FlatBuffers verification, presence of the required parts, totals of
 * records and text, and only then decoding. Each stage relies on the ones before it, so their
 * order matters: accessors are used only on a verified buffer, and lists are reserved and copied
 * only once their lengths are known to be within SaveLimits. The first failure ends the read, and
 * the caller never receives a partly filled state.
 */
#include "Game/Data/Save/SaveFileReader.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include <flatbuffers/flatbuffers.h>
#include <fmt/format.h>

#include "Game/Data/Save/SaveLimits.h"
#include "Quilmar/Utility/EnumText.h"
#include "UserData_generated.h"

namespace {

namespace qd = Quilmar::Data;

// Lets a check refuse the file in one return statement. The reason is dropped when whyNot is null,
// so callers need not ask for it.
std::optional<SavedState> Fail(std::string* whyNot, std::string reason) {
    if (whyNot) *whyNot = std::move(reason);
    return std::nullopt;
}

// The text is not copied: the view points into the file's bytes and holds only while they do. The
// argument must not be null.
std::string_view View(const flatbuffers::String* s) {
    return {s->c_str(), s->size()};
}

// Every piece between ';', empty pieces included; an empty text gives no keys.
std::vector<std::string> SplitTutorialKeys(std::string_view joined) {
    // For example "a;;b" gives "a", "" and "b", and "a;" gives "a" and "".
    std::vector<std::string> keys;
    // Without this the loop would add one empty key for an empty text.
    if (joined.empty()) return keys;
    size_t start = 0;
    while (true) {
        const size_t end = joined.find(';', start);
        // With no further ';' the length is npos, which makes substr take the rest of the text.
        keys.emplace_back(joined.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return keys;
}

// A FlatBuffers field left out of the file reads as a null pointer, so an absent list counts as 0.
template <class T>
size_t Length(const flatbuffers::Vector<flatbuffers::Offset<T>>* vector) {
    return vector ? vector->size() : 0;
}

size_t Length(const flatbuffers::String* text) {
    return text ? text->size() : 0;
}

// Must agree with SplitTutorialKeys without building the keys: one more than the separators, so
// "a;;b" has two ';' and counts as 3, while absent or empty text counts as 0.
size_t TutorialKeyCount(const flatbuffers::String* joined) {
    if (!joined || joined->size() == 0) return 0;
    const std::string_view text = View(joined);
    return 1 + static_cast<size_t>(std::count(text.begin(), text.end(), ';'));
}

// The bounds are checked on the verified buffer before anything is decoded: a vector's length and a
// string's size cost nothing to read, while decoding them costs memory and time.
std::optional<std::string> ExceededBound(const qd::UserData& root) {
    // Read has already refused a file lacking stage or option data, so both are dereferenced here
    // unchecked.
    const qd::StageData& stage = *root.stagedata();
    // One limit covers the sum of all the lists, not each list separately.
    const size_t records = Length(stage.facilitydatas()) + Length(root.recordcount()) +
                           Length(root.upgradedatas()) + Length(root.facilityupgradedatas()) +
                           TutorialKeyCount(root.tutorial());
    if (records > SaveLimits::kMaxRecords) return SaveLimits::TooManyRecords(records);

    // Counter keys and facility amounts may still be missing at this point; Length counts those as
    // 0, and Read refuses them while decoding.
    size_t text = Length(root.money()) + Length(root.tutorial()) + Length(root.optiondata()->language());
    if (const auto* counters = root.recordcount())
        for (const qd::RecordCount* c : *counters) text += Length(c->idx());
    if (const auto* facilities = stage.facilitydatas())
        for (const qd::facilityidata* f : *facilities) text += Length(f->moneycount());
    if (text > SaveLimits::kMaxTextBytes) return SaveLimits::TooMuchText(text);
    return std::nullopt;
}

// The digit limit is applied before BigInteger::Parse, so an overlong number is turned down
// without being converted. On failure whyNot is already filled in, with notDecimal as the reason
// when the text does not parse.
std::optional<eng::BigInteger> ParseAmount(std::string_view text, std::string* whyNot,
                                           const char* notDecimal) {
    // A leading minus is not a digit: "-123" is 4 characters less 1, so 3 digits.
    const size_t digits = text.size() - (!text.empty() && text.front() == '-');
    if (digits > SaveLimits::kMaxAmountDigits) {
        // Called only to store the reason; its result is an empty SavedState optional, a different
        // type from the one returned here.
        Fail(whyNot, SaveLimits::AmountTooLong(digits));
        return std::nullopt;
    }
    std::optional<eng::BigInteger> amount = eng::BigInteger::Parse(text);
    if (!amount) Fail(whyNot, notDecimal);
    return amount;
}

}  // namespace

std::optional<SavedState> SaveFileReader::Read(std::span<const uint8_t> bytes, std::string* whyNot) {
    // A FlatBuffers file begins with the offset of its root table, so anything shorter cannot hold
    // even that.
    if (bytes.size() < sizeof(flatbuffers::uoffset_t)) return Fail(whyNot, "file too short");
    if (bytes.size() > SaveLimits::kMaxFileBytes)
        return Fail(whyNot, fmt::format("file too large ({} bytes, at most {})", bytes.size(),
                                        SaveLimits::kMaxFileBytes));
    // Generated accessors follow offsets found in the data without bounds checks, so no field may
    // be read until this passes.
    flatbuffers::Verifier verifier(bytes.data(), bytes.size());
    if (!qd::VerifyUserDataBuffer(verifier)) return Fail(whyNot, "not a valid save buffer");

    const qd::UserData* root = qd::GetUserData(bytes.data());
    const qd::StageData* stage = root->stagedata();
    const qd::OptionData* options = root->optiondata();
    // Verification accepts a table whose optional fields are absent, so each part needed below is
    // tested for null here.
    if (!stage) return Fail(whyNot, "no stage data");
    if (!options) return Fail(whyNot, "no option data");
    if (!root->money()) return Fail(whyNot, "no money");
    if (!options->language()) return Fail(whyNot, "no language");

    if (std::optional<std::string> exceeded = ExceededBound(*root)) return Fail(whyNot, std::move(*exceeded));

    SavedState state;
    std::optional<eng::BigInteger> money =
        ParseAmount(View(root->money()), whyNot, "money is not a decimal integer");
    // ParseAmount has stored the reason already; calling Fail again would overwrite it.
    if (!money) return std::nullopt;
    state.money = std::move(*money);
    const std::optional<Config::Language> language =
        Quilmar::EnumFromName<Config::Language>(Config::LanguageNames, View(options->language()));
    if (!language) return Fail(whyNot, "unknown language");

    state.cash = root->cash();
    state.lastLoginTicks = root->lastlogintime();
    state.curPlayDateTicks = root->curplaydatetime();
    state.stageIdx = stage->stageidx();
    state.facilityOpenOrder = stage->facilityopenorder();
    state.boostTime = root->boosttime();
    // Filled by position, so this order has to follow the member order of SavedState::Options.
    state.options = SavedState::Options{*language,
                                        options->bgm(),
                                        options->effect(),
                                        options->slowgraphic(),
                                        options->vibration(),
                                        options->subscribeorder(),
                                        options->autofelling()};
    if (root->tutorial()) state.tutorial = SplitTutorialKeys(View(root->tutorial()));

    if (const auto* counters = root->recordcount()) {
        // The views point into bytes, which outlives this set, so checking for repeats copies no
        // key.
        std::unordered_set<std::string_view> seen;
        state.counters.reserve(counters->size());
        for (const qd::RecordCount* c : *counters) {
            if (!c->idx()) return Fail(whyNot, "counter without a key");
            // The second member of insert's result is false when the key was already present,
            // which refuses the whole file instead of choosing between two counts.
            if (!seen.insert(View(c->idx())).second) return Fail(whyNot, "repeated counter key");
            state.counters.push_back({c->idx()->str(), c->count()});
        }
    }
    if (const auto* facilities = stage->facilitydatas()) {
        state.facilities.reserve(facilities->size());
        for (const qd::facilityidata* f : *facilities) {
            if (!f->moneycount()) return Fail(whyNot, "facility without money paid");
            std::optional<eng::BigInteger> paid =
                ParseAmount(View(f->moneycount()), whyNot, "facility money is not a decimal integer");
            if (!paid) return std::nullopt;
            state.facilities.push_back({f->facilityidx(), std::move(*paid), f->isopen(), f->capacitycount()});
        }
    }
    // An absent list is no error here: the state's own list simply gets nothing added.
    if (const auto* upgrades = root->upgradedatas()) {
        state.upgrades.reserve(upgrades->size());
        for (const qd::UpgradeData* u : *upgrades)
            state.upgrades.push_back({u->upgradeidx(), u->upgradetype(), u->stageidx(), u->isbuycheck()});
    }
    if (const auto* levels = root->facilityupgradedatas()) {
        state.foodLevels.reserve(levels->size());
        for (const qd::FacilityUpgradeData* l : *levels)
            state.foodLevels.push_back({l->faciltiyidx(), l->level()});
    }
    return state;
}
