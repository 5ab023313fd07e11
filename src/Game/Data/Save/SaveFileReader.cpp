#include "Game/Data/Save/SaveFileReader.h"

#include <string_view>
#include <unordered_set>

#include <flatbuffers/flatbuffers.h>

#include "Quilmar/Utility/EnumText.h"
#include "UserData_generated.h"

namespace {

namespace qd = Quilmar::Data;

std::optional<SavedState> Fail(std::string* whyNot, std::string reason) {
    if (whyNot) *whyNot = std::move(reason);
    return std::nullopt;
}

std::string_view View(const flatbuffers::String* s) { return {s->c_str(), s->size()}; }

// Every piece between ';', empty pieces included; an empty text gives no keys.
std::vector<std::string> SplitTutorialKeys(std::string_view joined) {
    std::vector<std::string> keys;
    if (joined.empty()) return keys;
    size_t start = 0;
    while (true) {
        const size_t end = joined.find(';', start);
        keys.emplace_back(joined.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return keys;
}

}  // namespace

std::optional<SavedState> SaveFileReader::Read(std::span<const uint8_t> bytes, std::string* whyNot) {
    if (bytes.size() < sizeof(flatbuffers::uoffset_t)) return Fail(whyNot, "file too short");
    if (bytes.size() > kMaxFileBytes) return Fail(whyNot, "file too large");
    flatbuffers::Verifier verifier(bytes.data(), bytes.size());
    if (!qd::VerifyUserDataBuffer(verifier)) return Fail(whyNot, "not a valid save buffer");

    const qd::UserData* root = qd::GetUserData(bytes.data());
    const qd::StageData* stage = root->stagedata();
    const qd::OptionData* options = root->optiondata();
    if (!stage) return Fail(whyNot, "no stage data");
    if (!options) return Fail(whyNot, "no option data");
    if (!root->money()) return Fail(whyNot, "no money");
    if (!options->language()) return Fail(whyNot, "no language");

    SavedState state;
    std::optional<eng::BigInteger> money = eng::BigInteger::Parse(View(root->money()));
    if (!money) return Fail(whyNot, "money is not a decimal integer");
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
    state.options = SavedState::Options{*language,          options->bgm(),        options->effect(),
                                        options->slowgraphic(), options->vibration(), options->subscribeorder(),
                                        options->autofelling()};
    if (root->tutorial()) state.tutorial = SplitTutorialKeys(View(root->tutorial()));

    if (const auto* counters = root->recordcount()) {
        std::unordered_set<std::string_view> seen;
        state.counters.reserve(counters->size());
        for (const qd::RecordCount* c : *counters) {
            if (!c->idx()) return Fail(whyNot, "counter without a key");
            if (!seen.insert(View(c->idx())).second) return Fail(whyNot, "repeated counter key");
            state.counters.push_back({c->idx()->str(), c->count()});
        }
    }
    if (const auto* facilities = stage->facilitydatas()) {
        state.facilities.reserve(facilities->size());
        for (const qd::facilityidata* f : *facilities) {
            if (!f->moneycount()) return Fail(whyNot, "facility without money paid");
            std::optional<eng::BigInteger> paid = eng::BigInteger::Parse(View(f->moneycount()));
            if (!paid) return Fail(whyNot, "facility money is not a decimal integer");
            state.facilities.push_back({f->facilityidx(), std::move(*paid), f->isopen(), f->capacitycount()});
        }
    }
    if (const auto* upgrades = root->upgradedatas()) {
        state.upgrades.reserve(upgrades->size());
        for (const qd::UpgradeData* u : *upgrades)
            state.upgrades.push_back({u->upgradeidx(), u->upgradetype(), u->stageidx(), u->isbuycheck()});
    }
    if (const auto* levels = root->facilityupgradedatas()) {
        state.foodLevels.reserve(levels->size());
        for (const qd::FacilityUpgradeData* l : *levels) state.foodLevels.push_back({l->faciltiyidx(), l->level()});
    }
    return state;
}
