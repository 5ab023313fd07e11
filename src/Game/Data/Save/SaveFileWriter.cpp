/*
 * Turns a SavedState into one finished FlatBuffers buffer, working from the leaves up: strings and
 * inner tables are created first, and their offsets are then handed to the tables and vectors that
 * refer to them. The root table is opened last, because FlatBuffers does not allow a string,
 * vector or other table to be built while a table is under construction. Two helpers prepare the
 * texts that need more than a plain copy, the joined tutorial keys and the language name.
 */
#include "Game/Data/Save/SaveFileWriter.h"

#include <string>
#include <vector>

#include "Quilmar/Utility/EnumText.h"
#include "UserData_generated.h"
#include "engine/core/Log.h"

namespace {

// Puts a separator between keys and none at the ends: {"a", "b"} gives "a;b", and an empty list
// gives "". Nothing is escaped, so the text can be split back into the same keys only while no key
// contains ';'.
std::string JoinTutorialKeys(const std::vector<std::string>& keys) {
    std::string joined;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) joined += ';';
        joined += keys[i];
    }
    return joined;
}

// A value outside the name table (only a cast can make one) is written as the default language, so the
// file always reads back.
std::string_view LanguageName(Config::Language language) {
    std::string_view name = Quilmar::EnumToName<Config::Language>(Config::LanguageNames, language);
    if (!name.empty()) return name;
    eng::Log::Warningf(
        "Save: language {} has no name; writing {}", static_cast<int32_t>(language),
        Quilmar::EnumToName<Config::Language>(Config::LanguageNames, SavedState::kDefaultLanguage));
    return Quilmar::EnumToName<Config::Language>(Config::LanguageNames, SavedState::kDefaultLanguage);
}

}  // namespace

flatbuffers::DetachedBuffer SaveFileWriter::Write(const SavedState& state) {
    namespace qd = Quilmar::Data;
    flatbuffers::FlatBufferBuilder fbb;

    // Amounts are stored as decimal text, since a BigInteger may not fit a fixed-width field.
    // Creation order also decides where each piece lands in the buffer, so moving one of these
    // calls changes the bytes.
    const auto money = fbb.CreateString(state.money.ToString());
    const auto tutorial = fbb.CreateString(JoinTutorialKeys(state.tutorial));  // written even when empty
    const std::string_view languageName = LanguageName(state.options.language);
    // The length is passed because a string_view need not end in a null character.
    const auto language = fbb.CreateString(languageName.data(), languageName.size());
    const SavedState::Options& o = state.options;
    const auto optionData = qd::CreateOptionData(fbb, language, o.bgm, o.effect, o.slowGraphic, o.vibration,
                                                 o.subscribeOrder, o.autoFelling);

    // No counters: no vector at all, so the root's field stays absent.
    flatbuffers::Offset<flatbuffers::Vector<flatbuffers::Offset<qd::RecordCount>>> recordCount;
    if (!state.counters.empty()) {
        std::vector<flatbuffers::Offset<qd::RecordCount>> counters;
        counters.reserve(state.counters.size());
        for (const SavedState::Counter& c : state.counters) {
            // The key string has to be complete before CreateRecordCount opens the table that
            // refers to it.
            const auto key = fbb.CreateString(c.key);
            counters.push_back(qd::CreateRecordCount(fbb, key, c.count));
        }
        recordCount = fbb.CreateVector(counters);
    }

    std::vector<flatbuffers::Offset<qd::facilityidata>> facilities;
    facilities.reserve(state.facilities.size());
    for (const SavedState::Facility& f : state.facilities) {
        const auto paid = fbb.CreateString(f.moneyCount.ToString());
        facilities.push_back(qd::Createfacilityidata(fbb, f.facilityIdx, paid, f.isOpen, f.capacityCount));
    }
    // Unlike the counters, an empty list still produces a vector, so the field is present with
    // length 0.
    const auto facilityDatas = fbb.CreateVector(facilities);
    const auto stageData = qd::CreateStageData(fbb, state.facilityOpenOrder, state.stageIdx, facilityDatas);

    std::vector<flatbuffers::Offset<qd::FacilityUpgradeData>> levels;
    levels.reserve(state.foodLevels.size());
    // The generated call takes the level before the fish index, the reverse of the member order in
    // FoodLevel. Both are int32_t, so swapping them would compile without complaint.
    for (const SavedState::FoodLevel& l : state.foodLevels)
        levels.push_back(qd::CreateFacilityUpgradeData(fbb, l.level, l.fishIdx));
    const auto facilityUpgradeDatas = fbb.CreateVector(levels);

    std::vector<flatbuffers::Offset<qd::UpgradeData>> upgrades;
    upgrades.reserve(state.upgrades.size());
    for (const SavedState::Upgrade& u : state.upgrades)
        upgrades.push_back(qd::CreateUpgradeData(fbb, u.upgradeIdx, u.upgradeType, u.stageIdx, u.isBuyCheck));
    const auto upgradeDatas = fbb.CreateVector(upgrades);

    // From here on only scalars and finished offsets may be added, until root.Finish() closes the
    // table.
    qd::UserDataBuilder root(fbb);
    root.add_stagedata(stageData);
    root.add_lastlogintime(state.lastLoginTicks);
    root.add_money(money);
    root.add_curplaydatetime(state.curPlayDateTicks);
    root.add_cash(state.cash);
    root.add_upgradedatas(upgradeDatas);
    if (!recordCount.IsNull()) root.add_recordcount(recordCount);
    root.add_boosttime(state.boostTime);
    root.add_facilityupgradedatas(facilityUpgradeDatas);
    root.add_tutorial(tutorial);
    root.add_optiondata(optionData);
    fbb.Finish(root.Finish());  // no file identifier
    // Release passes the memory to the DetachedBuffer, so the bytes outlive the local builder.
    return fbb.Release();
}
