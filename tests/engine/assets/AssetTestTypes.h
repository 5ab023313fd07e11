#pragma once
// Component and settings classes used by the asset tests, registered under "Test..." names, and the
// fixture folder tests/data/assets.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>
#include "engine/assets/Fields.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/core/Component.h"

namespace assets_test {

// Lifecycle calls in order, as "Awake:Name", "Start:Name", plus whatever a test appends.
std::vector<std::string>& Journal();
bool JournalHas(const std::string& entry);
// Index of the first `entry` in the journal, or -1.
int JournalIndex(const std::string& entry);

enum class Mood : int { Calm = 0, Busy = 3, Sleepy = 7 };
inline constexpr eng::EnumName<Mood> kMoodNames[] = {
    {"Calm", Mood::Calm}, {"Busy", Mood::Busy}, {"Sleepy", Mood::Sleepy}};

// Money as "12.34" text, read through the FieldFromJson hook.
struct Price {
    long long cents = 0;
};
bool FieldFromJson(const nlohmann::json& v, Price& out, std::string* error);

struct Stats {
    int hp = 10;
    std::vector<float> weights;
    void Serialize(eng::Fields& f) {
        f.Field("hp", hp);
        f.Field("weights", weights);
    }
};

// Records its lifecycle and offers event methods.
class Recorder : public eng::Component {
  public:
    void Hit() { ++hits; }
    void Add(int n) { sum += n; }
    void Scale(float s) { scale = s; }
    void Say(const std::string& s) { said = s; }
    void Toggle(bool on) { toggled = on; }

    int hits = 0;
    int sum = 0;
    float scale = 1.f;
    std::string said;
    bool toggled = false;

  protected:
    void Awake() override;
    void Start() override;
};

// A subclass registered on its own: "#TestRecorder" finds it, and it inherits Recorder's methods.
class LoudRecorder : public Recorder {
  public:
    void Shout() { ++shouts; }
    int shouts = 0;
};

// One field of every kind a template can hold.
class Probe : public eng::Component {
  public:
    void Serialize(eng::Fields& f) override;

    float speed = 1.f;
    int count = 0;
    Mood mood = Mood::Calm;
    Stats stats;
    Price price;
    eng::Ref<eng::SceneObject> target;
    eng::Ref<Recorder> recorder;
    eng::Ref<Probe> peer;
    std::vector<eng::Ref<eng::SceneObject>> marks;
    eng::TemplateRef spawn;
    eng::EventBinding onFire;
    std::string seenInAwake;  // what `target` held when Awake ran

  protected:
    void Awake() override;
};

class Tuning : public eng::SettingsAsset {
  public:
    void Serialize(eng::Fields& f) override {
        f.Field("speed", speed);
        f.Field("lives", lives);
        f.Field("names", names);
        f.Field("prefab", prefab);
    }
    float speed = 1.f;
    int lives = 3;
    std::vector<std::string> names;
    eng::TemplateRef prefab;
};

class FancyTuning : public Tuning {
  public:
    void Serialize(eng::Fields& f) override {
        Tuning::Serialize(f);
        f.Field("sparkle", sparkle);
    }
    bool sparkle = false;
};

class Palette : public eng::SettingsAsset {
  public:
    void Serialize(eng::Fields& f) override { f.Field("tint", tint); }
    eng::Color tint;
};

// Registers the classes above (harmless to repeat).
void RegisterAssetTestTypes();
// tests/data/assets
std::string TestAssetsRoot();

}  // namespace assets_test
