/*
 * Gives the asset tests components whose loading can be observed, and the registrations that let
 * JSON name them. Recorders append to one journal shared by the whole process, so a test has to
 * clear it before relying on its contents. A Probe receives its values through Serialize and notes
 * in Awake what its target then was. Registration has to run before a template or settings file
 * using these names is loaded.
 */
#include "AssetTestTypes.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

namespace assets_test {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

bool JournalHas(const std::string& entry) {
    return JournalIndex(entry) >= 0;
}

int JournalIndex(const std::string& entry) {
    auto& j = Journal();
    auto it = std::find(j.begin(), j.end(), entry);
    return it == j.end() ? -1 : static_cast<int>(it - j.begin());
}

// Reads text with two digits after the dot: "12.34" has size 5 and its dot at 2, leaving 3, and
// gives 12 * 100 + 34 = 1234 cents. A rejected value leaves out untouched, and error may be null.
bool FieldFromJson(const nlohmann::json& v, Price& out, std::string* error) {
    if (!v.is_string()) {
        if (error) *error = "expected a price like \"12.34\"";
        return false;
    }
    const std::string& s = v.get_ref<const std::string&>();
    size_t dot = s.find('.');
    if (dot == std::string::npos || dot == 0 || s.size() - dot != 3 ||
        !std::all_of(s.begin(), s.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); })) {
        if (error) *error = "'" + s + "' is not a price like \"12.34\"";
        return false;
    }
    out.cents = std::stoll(s.substr(0, dot)) * 100 + std::stoll(s.substr(dot + 1));
    return true;
}

void Recorder::Awake() {
    Journal().push_back("Awake:" + Name());
}
void Recorder::Start() {
    Journal().push_back("Start:" + Name());
}

// The names given here are the JSON keys; mood also passes its name table, so it is written as
// "Busy" and not as 3.
void Probe::Serialize(eng::Fields& f) {
    f.Field("speed", speed);
    f.Field("count", count);
    f.Field("mood", mood, kMoodNames);
    f.Field("stats", stats);
    f.Field("price", price);
    f.Field("target", target);
    f.Field("recorder", recorder);
    f.Field("peer", peer);
    f.Field("marks", marks);
    f.Field("spawn", spawn);
    f.Field("onFire", onFire);
}

// Stores the name at this moment, so a test can tell a target resolved before Awake from one
// filled in later.
void Probe::Awake() {
    seenInAwake = target ? target->Name() : "(null)";
}

void RegisterAssetTestTypes() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<Recorder>("TestRecorder")
        .Method("Hit", &Recorder::Hit)
        .Method("Add", &Recorder::Add)
        .Method("Scale", &Recorder::Scale)
        .Method("Say", &Recorder::Say)
        .Method("Toggle", &Recorder::Toggle);
    ComponentRegistry::Register<LoudRecorder>("TestLoudRecorder").Method("Shout", &LoudRecorder::Shout);
    ComponentRegistry::Register<Probe>("TestProbe");
    eng::RegisterSettings<Tuning>("TestTuning");
    eng::RegisterSettings<FancyTuning>("TestFancyTuning");
    eng::RegisterSettings<Palette>("TestPalette");
}

std::string TestAssetsRoot() {
    return std::string(OTTER_TEST_DATA_DIR) + "/assets";
}

}  // namespace assets_test
