// Every kind of broken asset yields one error line naming the file, the JSON path and the field (and
// the address), a null result, and leaves nothing behind; malformed input never crashes the loader.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include "AssetsFixture.h"
#include "engine/assets/Catalog.h"
#include "engine/assets/DocumentStore.h"
#include "engine/assets/JsonLoad.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace {

using eng::Assets;
using eng::SceneObject;

class AssetsErrors : public assets_test::AssetsFixture {
  protected:
    // Counts the top-level objects of the active scene; comparing it before and after a build
    // shows whether a failed one left a tree behind.
    size_t ActiveRoots() { return eng::SceneManager::ActiveScene().Roots().size(); }
};

// A case passes when the logged line starts with file, ": " and where, and message occurs
// somewhere after that. For "Broken/NotObject" the line starts "Broken/NotObject.json: /" and then
// has "expected object". Both parts are partial matches, so where may be just the beginning of a
// path and an empty message accepts any ending.
struct BrokenCase {
    const char* address;
    const char* file;     // file named at the start of the line
    const char* where;    // JSON path (or the parse position) right after "file: "
    const char* message;  // found after it
};

// The file is the one at fault, not always the one asked for. An unknown address is blamed on
// catalog.json, and "Broken/NestedBroken" is blamed on the WrongType.json it includes, with the
// including file named later in the line.
constexpr BrokenCase kBrokenTemplates[] = {
    {"No/Such/Address", "catalog.json", "/addresses", "no address 'No/Such/Address'"},
    {"Broken/Unreadable", "Broken/NotThere.json", "cannot read file", "NotThere.json"},
    {"Broken/Malformed", "Broken/Malformed.json", "parse error at line 2", "unexpected end of input"},
    {"Broken/Empty", "Broken/Empty.json", "parse error at line 1", ""},
    {"Broken/NotObject", "Broken/NotObject.json", "/", "expected object"},
    {"Broken/UnknownType", "Broken/UnknownType.json", "/components/0/type",
     "unknown component type 'NoSuchThing'"},
    {"Broken/UnknownField", "Broken/UnknownField.json", "/components/0/sped",
     "unknown field 'sped' of TestProbe"},
    {"Broken/UnknownKey", "Broken/UnknownKey.json", "/colour", "unknown field 'colour' of a template object"},
    {"Broken/UnknownLayer", "Broken/UnknownLayer.json", "/layer", "unknown layer 'Nowhere'"},
    {"Broken/WrongType", "Broken/WrongType.json", "/children/1/components/0/speed",
     "expected number, got a string"},
    {"Broken/BrokenPath", "Broken/BrokenPath.json", "/components/0/target", "no object at 'Nope/Gone'"},
    {"Broken/NoComponent", "Broken/NoComponent.json", "/components/0/recorder", "'Body' has no TestRecorder"},
    {"Broken/WrongComponent", "Broken/WrongComponent.json", "/components/0/recorder",
     "'TestProbe' is not a TestRecorder"},
    {"Broken/NoMethod", "Broken/NoMethod.json", "/components/0/onFire/0/method",
     "no component on 'Lamp' has a method 'Nope'"},
    {"Broken/BadArgument", "Broken/BadArgument.json", "/components/1/onFire/0/argument",
     "'Add' takes an int argument"},
    {"Broken/BadTemplateRef", "Broken/BadTemplateRef.json", "/components/0/spawn",
     "unknown template address 'Prefabs/Nowhere'"},
    {"Broken/SelfNest", "Broken/SelfNest.json", "/children/0/children/0/template",
     "'Broken/SelfNest' includes itself"},
    {"Broken/NestedBroken", "Broken/WrongType.json", "/children/1/components/0/speed",
     "included from Broken/NestedBroken.json: /children/0/template"},
};

TEST_F(AssetsErrors, BrokenTemplatesLogOneLineAndCompleteWithNull) {
    // Taken once, before the loop, so every case is held to the same starting count and a leftover
    // from one case cannot become the baseline of the next.
    const size_t rootsBefore = ActiveRoots();
    for (const BrokenCase& c : kBrokenTemplates) {
        SCOPED_TRACE(c.address);
        h.Log().Clear();
        bool called = false;
        // The callback writes to a local of this pass through a reference, so the request has to
        // complete before the pass ends; Finish below waits for that.
        auto request = Assets::Instantiate(c.address, nullptr, true, [&](SceneObject* o) {
            called = true;
            EXPECT_EQ(o, nullptr);
        });
        // A fatal failure inside Finish returns only from Finish, so after a timeout the checks
        // below still run.
        Finish(request);
        h.RunFrames(1);  // a failed build is destroyed at the end of its frame
        EXPECT_TRUE(called);
        EXPECT_EQ(request->Result(), nullptr);
        EXPECT_FALSE(request->Succeeded());
        const auto lines = h.Log().Lines();
        // Fatal on purpose, because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u);
        const std::string& line = lines[0].text;
        EXPECT_EQ(lines[0].level, eng::LogLevel::Error);
        EXPECT_EQ(line, request->Error());
        const std::string head = std::string(c.file) + ": " + c.where;
        // With a start position of 0, rfind can match only at the very beginning, which makes this
        // a "starts with" test.
        EXPECT_EQ(line.rfind(head, 0), 0u) << line;
        // The search starts behind the head so that the file name cannot satisfy it. For
        // "Broken/Unreadable" the text "NotThere.json" is already in the head and has to appear a
        // second time.
        EXPECT_NE(line.find(c.message, head.size()), std::string::npos) << line;
        // The quotes make this the address as requested, which for a nested failure differs from
        // the file at the front of the line.
        EXPECT_NE(line.find(std::string("'") + c.address + "'"), std::string::npos)
            << "names the address: " << line;
        EXPECT_EQ(ActiveRoots(), rootsBefore) << "nothing of a failed build stays";
        // SetUp empties the journal and Recorder writes to it in Awake and Start, so an entry here
        // would mean that part of a broken tree came alive.
        EXPECT_TRUE(assets_test::Journal().empty()) << "nothing of a failed build woke";
    }
}

// Not all of these are damaged files. "Prefabs/Worker" is a template that other tests instantiate,
// and asking for it as settings fails at "/type" because it has none. "Settings/WrongClass" aside,
// the expected class is Tuning in every case.
constexpr BrokenCase kBrokenSettings[] = {
    {"Broken/SettingsWrongClass", "Broken/SettingsWrongClass.json", "/type",
     "'TestPalette' is not a TestTuning"},
    {"Broken/SettingsBadField", "Broken/SettingsBadField.json", "/lives", "expected integer"},
    {"Broken/SettingsNoType", "Broken/SettingsNoType.json", "/type",
     "needs a \"type\" (expected 'TestTuning')"},
    {"Broken/SettingsUnknownType", "Broken/SettingsUnknownType.json", "/type",
     "unknown settings type 'NoSuchSettings'"},
    {"Broken/SettingsBadAddress", "Broken/SettingsBadAddress.json", "/prefab", "expected template address"},
    {"Broken/Malformed", "Broken/Malformed.json", "parse error", ""},
    {"Prefabs/Worker", "Prefabs/Worker.json", "/type", "a settings asset needs a \"type\""},
    {"No/Such/Address", "catalog.json", "/addresses", "no address 'No/Such/Address'"},
};

// Same form of line as for templates, but there are no root or journal checks, since a settings
// load builds no scene objects.
TEST_F(AssetsErrors, BrokenSettingsLogOneLineAndCompleteWithNull) {
    for (const BrokenCase& c : kBrokenSettings) {
        SCOPED_TRACE(c.address);
        h.Log().Clear();
        bool called = false;
        auto request = Assets::Load<assets_test::Tuning>(c.address, [&](assets_test::Tuning* t) {
            called = true;
            EXPECT_EQ(t, nullptr);
        });
        Finish(request);
        EXPECT_TRUE(called);
        EXPECT_EQ(request->Result(), nullptr);
        const auto lines = h.Log().Lines();
        ASSERT_EQ(lines.size(), 1u);
        const std::string& line = lines[0].text;
        const std::string head = std::string(c.file) + ": " + c.where;
        EXPECT_EQ(line.rfind(head, 0), 0u) << line;
        EXPECT_NE(line.find(c.message, head.size()), std::string::npos) << line;
        // The second load has to fail as well. Since lines is a copy made earlier, and the next
        // pass clears the log, nothing this call logs can disturb the checks.
        EXPECT_EQ(Assets::LoadNow<assets_test::Tuning>(c.address), nullptr) << "a failure is not held";
    }
}

TEST_F(AssetsErrors, AHeldAssetOfAnotherClassIsAMismatch) {
    auto palette = Assets::Load<assets_test::Palette>("Settings/Palette");
    Finish(palette);
    ASSERT_NE(palette->Result(), nullptr);
    // A colour channel is a byte scaled to the range 0 to 1, so a green of 128 reads as 128/255,
    // about 0.502.
    EXPECT_FLOAT_EQ(palette->Result()->tint.g, 128.f / 255.f);
    h.Log().Clear();
    auto asTuning = Assets::Load<assets_test::Tuning>("Settings/Palette");
    // No frame runs between the request and this check: the address is already held, so the
    // mismatch is found and reported inside the call.
    EXPECT_TRUE(asTuning->IsDone());
    EXPECT_EQ(asTuning->Result(), nullptr);
    ASSERT_EQ(h.Log().Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(h.Log().Contains("Settings/Palette.json: /type: the held asset is not a TestTuning"));
}

// Damaged copies of a valid template: every prefix and seeded random byte edits. Each either builds or
// fails with one error line naming the file; none may crash or leave a half-built tree awake.
TEST_F(AssetsErrors, DamagedTemplatesNeverCrash) {
    // The undamaged text sets most kinds of Probe field, nests children two deep and includes
    // another template, so an edit can hit references, enums, event bindings or an include.
    const std::string valid =
        R"({"name": "Root", "layer": "UI", "transform": {"position": [1, 2], "scale": [1, 1, 1]},
 "components": [{"type": "TestProbe", "speed": 2, "mood": "Busy", "stats": {"hp": 3, "weights": [1]},
   "target": "A/B", "recorder": "A#TestRecorder", "marks": ["A", "."], "spawn": "Prefabs/Worker",
   "onFire": [{"target": "A", "method": "Add", "argument": 2}]}],
 "children": [{"name": "A", "components": [{"type": "TestRecorder"}], "children": [{"name": "B"}]},
   {"template": "Prefabs/Placed", "name": "P", "transform": {"rotation": 5}}]})";
    std::vector<std::string> inputs;
    // Lengths run from 0 up to one short of the whole. The text is a single object closed by its
    // last character, so all of these prefixes are malformed JSON and end in the parse branch
    // below.
    for (size_t n = 0; n < valid.size(); ++n) inputs.push_back(valid.substr(0, n));
    // The seed is fixed so that a failing input comes back on every run. Taking remainders of the
    // raw generator output also gives the same inputs with every standard library, which the
    // distribution classes do not promise.
    std::mt19937 rng(1234);
    // Made of JSON punctuation, digits and letters found in its keywords, so that many edits stay
    // close to valid JSON and get past the parser. The array ends with a terminating zero, hence
    // the "sizeof alphabet - 1" in the picks.
    const char alphabet[] = "{}[]\":,0123456789.-eE truefalsn/#ABx\\";
    for (int i = 0; i < 3000; ++i) {
        std::string s = valid;
        int edits = 1 + static_cast<int>(rng() % 3);
        for (int e = 0; e < edits; ++e) {
            // The size cannot reach zero here: three edits remove at most 24 characters, far fewer
            // than the template has.
            size_t at = rng() % s.size();
            switch (rng() % 3) {
                case 0:
                    s[at] = alphabet[rng() % (sizeof alphabet - 1)];
                    break;
                case 1:
                    // Removes 1 to 8 characters; erase stops at the end of the string, so a
                    // position near the end is fine.
                    s.erase(at, 1 + rng() % 8);
                    break;
                default:
                    s.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]);
                    break;
            }
        }
        inputs.push_back(std::move(s));
    }

    std::string catalogError;
    // The catalog holds just the two addresses that the template refers to. The documents under
    // test are put into the store by hand, and the builder is called directly, so no request or
    // latency is involved.
    auto catalog = eng::Catalog::FromJson(
        assets_test::TestAssetsRoot(),
        nlohmann::json::parse(R"({"addresses": {"Prefabs/Worker": "Prefabs/Worker.json",
                                              "Prefabs/Placed": "Prefabs/Placed.json"}})"),
        "catalog.json", &catalogError);
    ASSERT_TRUE(catalog) << catalogError;
    eng::DocumentStore store;
    store.SetCatalog(*catalog);
    eng::TemplateBuilder builder(store);
    int built = 0, failed = 0;
    for (const std::string& text : inputs) {
        std::string error;
        auto doc = eng::ParseJson(text, &error);
        if (!doc) {
            // Text that does not parse never reaches the builder, so there is nothing in the scene
            // to clean up and the frame below is skipped.
            EXPECT_FALSE(error.empty());
            ++failed;
            continue;
        }
        // Each input goes in under the same address and file name, which is why one fixed prefix
        // can be checked for every build error.
        store.Insert("Fuzz", "Fuzz.json", std::move(*doc));
        SceneObject* root = builder.Instantiate("Fuzz", nullptr, true, &error);
        if (root) {
            ++built;
            root->Destroy();
        } else {
            ++failed;
            // The slash after the file name is the start of the JSON path, so a build error has to
            // say where in the document it arose.
            EXPECT_EQ(error.rfind("Fuzz.json: /", 0), 0u) << error;
        }
        // One frame lets the destruction finish, both of a root destroyed above and of what a
        // failed build created, so trees do not pile up over thousands of inputs.
        h.RunFrames(1);
    }
    // Both outcomes must occur, or the loop would have exercised only one of the two paths.
    EXPECT_GT(built, 0);
    EXPECT_GT(failed, 0);
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 0) << "the builder reports, its callers log";
}

}  // namespace
