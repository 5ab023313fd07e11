// Developer tool, not part of any build target: writes small.dat and the corrupt/ corpus beside this file.
// Build and run from the repository root after `ninja -C build/game game`:
//   g++ -std=c++20 -fsanitize=address,undefined -Isrc -Itests -Ibuild/game/src/Game/generated \
//     tests/data/save/make_save_corpus.cpp build/game/src/Game/libgame.a build/game/src/engine/libengine.a \
//     -lgmpxx -lgmp -lfmt -o /tmp/make_save_corpus && /tmp/make_save_corpus tests/data/save
// The files are committed; rerun only when the save format changes on purpose.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Game/Data/CraftedSaves.h"
#include "Game/Data/Save/SaveFileWriter.h"
#include "UserData_generated.h"

namespace qd = Quilmar::Data;
using Bytes = std::vector<uint8_t>;

namespace {

std::string g_dir;

void Put(const std::string& name, const Bytes& bytes) {
    std::ofstream out(g_dir + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::printf("%s: %zu bytes\n", name.c_str(), bytes.size());
}

Bytes ToBytes(const flatbuffers::DetachedBuffer& b) {
    return Bytes(b.data(), b.data() + b.size());
}

SavedState SmallState() {
    SavedState s;
    s.money = 1234;
    s.cash = 5;
    s.stageIdx = 2;
    s.facilities = {{1, 50, true, 3}};
    s.counters = {{"Init", 1}};
    s.foodLevels = {{101, 2}};
    s.tutorial = {"1"};
    return s;
}

// The knobs each corrupt file turns; everything else is a well-formed save.
struct Variant {
    std::string money = "10";
    std::string language = "en";
    bool withMoney = true, withStage = true, withOptions = true, withLanguage = true;
    std::vector<std::pair<std::string, int>> counters = {{"Init", 1}};
    bool counterWithoutKey = false;
    std::string facilityMoney = "0";
    bool facilityWithoutMoney = false;
    bool moneyAsInt = false;  // a scalar where a string offset belongs
};

Bytes Build(const Variant& v) {
    flatbuffers::FlatBufferBuilder fbb;
    auto money = fbb.CreateString(v.money);
    auto language = fbb.CreateString(v.language);
    auto options = qd::CreateOptionData(fbb, v.withLanguage ? language : 0, true, true);
    std::vector<flatbuffers::Offset<qd::RecordCount>> counters;
    for (auto& [key, count] : v.counters)
        counters.push_back(
            qd::CreateRecordCount(fbb, v.counterWithoutKey ? 0 : fbb.CreateString(key), count));
    auto recordCount = fbb.CreateVector(counters);
    auto paid = fbb.CreateString(v.facilityMoney);
    std::vector<flatbuffers::Offset<qd::facilityidata>> facilities{
        qd::Createfacilityidata(fbb, 1, v.facilityWithoutMoney ? 0 : paid, true, 2)};
    auto stage = qd::CreateStageData(fbb, 1, 3, fbb.CreateVector(facilities));
    qd::UserDataBuilder root(fbb);
    if (v.withStage) root.add_stagedata(stage);
    if (v.withMoney && !v.moneyAsInt) root.add_money(money);
    if (v.moneyAsInt) fbb.AddElement<int32_t>(qd::UserData::VT_MONEY, 0x7FFF0000, 0);
    root.add_recordcount(recordCount);
    if (v.withOptions) root.add_optiondata(options);
    fbb.Finish(root.Finish());
    return ToBytes(fbb.Release());
}

// Offset of the length word of the first vector the root's stagedata.facilitydatas points at.
size_t FacilityVectorLengthOffset(const Bytes& file) {
    auto* root = qd::GetUserData(file.data());
    auto* vec = root->stagedata()->facilitydatas();
    return static_cast<size_t>(reinterpret_cast<const uint8_t*>(vec) - file.data());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    g_dir = argv[1];
    Put("small.dat", ToBytes(SaveFileWriter::Write(SmallState())));

    g_dir = std::string(argv[1]) + "/corrupt";
    Put("empty.dat", {});
    Put("too_short.dat", {0x04, 0x00, 0x00});
    Bytes whole = Build({});
    Put("truncated.dat", Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)));
    std::mt19937 random(20240305u);
    Bytes noise(512);
    for (auto& b : noise) b = static_cast<uint8_t>(random());
    Put("random_bytes.dat", noise);
    Variant v;
    v.moneyAsInt = true;
    Put("wrong_type_money.dat", Build(v));
    Bytes huge = whole;
    const size_t at = FacilityVectorLengthOffset(huge);
    huge[at] = 0xFF, huge[at + 1] = 0xFF, huge[at + 2] = 0xFF, huge[at + 3] = 0x3F;
    Put("huge_vector.dat", huge);
    v = {};
    v.money = "12a";
    Put("bad_money_text.dat", Build(v));
    v = {};
    v.money = "";
    Put("empty_money_text.dat", Build(v));
    v = {};
    v.facilityMoney = "1e3";
    Put("bad_facility_money.dat", Build(v));
    v = {};
    v.language = "de";
    Put("unknown_language.dat", Build(v));
    v = {};
    v.counters = {{"Init", 1}, {"Navi_Start", 1}, {"Init", 2}};
    Put("repeated_counter_key.dat", Build(v));
    v = {};
    v.withStage = false;
    Put("no_stage_data.dat", Build(v));
    v = {};
    v.withOptions = false;
    Put("no_option_data.dat", Build(v));
    v = {};
    v.withMoney = false;
    Put("no_money.dat", Build(v));
    v = {};
    v.withLanguage = false;
    Put("no_language.dat", Build(v));
    v = {};
    v.counterWithoutKey = true;
    Put("counter_without_key.dat", Build(v));
    v = {};
    v.facilityWithoutMoney = true;
    Put("facility_without_money.dat", Build(v));

    // Small files that would decode to far more than a save may hold (SaveLimits): shared parts
    // referenced many times, a long amount, a tutorial text of empty keys.
    Put("shared_amount.dat", crafted_saves::Build({.facilityDigits = 1000, .facilityReferences = 4097}));
    Put("shared_amount_text.dat", crafted_saves::Build({.facilityDigits = 1000, .facilityReferences = 300}));
    Put("long_amount.dat", crafted_saves::Build({.moneyDigits = 1001}));
    Put("many_tutorial_keys.dat", crafted_saves::Build({.tutorial = std::string(4096, ';')}));
    return 0;
}
