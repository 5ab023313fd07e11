// The field visitor on its own: every supported type, absent fields, and the error line for each kind of
// bad value (file, JSON path, field).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "AssetTestTypes.h"
#include "engine/assets/Catalog.h"
#include "engine/assets/Fields.h"
#include "engine/assets/JsonLoad.h"
#include "engine/core/Curve.h"

namespace {

using assets_test::Mood;
using assets_test::Price;
using assets_test::Stats;

// One field for each kind of value the visitor handles. Several defaults are deliberately not zero
// or empty (count 7, label "default", list {9}), so a test can tell a field that was left alone
// from one that was reset.
struct Everything {
    bool flag = false;
    int count = 7;
    int64_t big = 0;
    uint8_t small = 0;
    float speed = 0.f;
    double precise = 0.0;
    std::string label = "default";
    eng::Vec2 offset;
    eng::Vec3 position;
    eng::Color tint;
    Mood mood = Mood::Calm;
    // Same enum as mood, but visited without the name table, so it takes integers and refuses a
    // name such as "Busy".
    Mood rawMood = Mood::Calm;
    std::vector<int> list{9};
    std::vector<Mood> moods;
    Stats stats;
    std::vector<Stats> statsList;
    std::vector<bool> flags;
    eng::TemplateRef spawn;
    Price price;
    eng::Curve curve;

    // The order of these calls matters to the tests: names are collected in this order, and when
    // two fields are bad the one visited first is reported, so count wins over speed. A field
    // added here must also be added to the list in the CollectNames test.
    void Serialize(eng::Fields& f) {
        f.Field("flag", flag);
        f.Field("count", count);
        f.Field("big", big);
        f.Field("small", small);
        f.Field("speed", speed);
        f.Field("precise", precise);
        f.Field("label", label);
        f.Field("offset", offset);
        f.Field("position", position);
        f.Field("tint", tint);
        f.Field("mood", mood, assets_test::kMoodNames);
        f.Field("rawMood", rawMood);
        f.Field("list", list);
        f.Field("moods", moods, assets_test::kMoodNames);
        f.Field("stats", stats);
        f.Field("statsList", statsList);
        f.Field("flags", flags);
        f.Field("spawn", spawn);
        f.Field("price", price);
        f.Field("curve", curve);
    }
};

// Reads `text` into `out` as file "Test.json"; returns the error line ("" on success).
std::string Read(const std::string& text, Everything& out, const eng::Catalog* catalog = nullptr) {
    std::string parseError;
    auto doc = eng::ParseJson(text, &parseError);
    // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a value,
    // so the failed parse is handled by the explicit return below.
    EXPECT_TRUE(doc) << parseError;
    if (!doc) return parseError;
    // The first name opens each error line and the second closes it, as in "Test.json: /count: ...
    // (address 'Test')".
    eng::LoadContext ctx("Test.json", "Test");
    // With a null catalog a template address is accepted without a lookup; only the catalog test
    // passes one in.
    ctx.catalog = catalog;
    eng::JsonPath root;
    eng::Fields f(*doc, ctx, root);
    // Building the visitor can already fail: for the document [1, 2] the error is "/: expected
    // object", and there are no fields to visit.
    if (!ctx.Failed()) {
        out.Serialize(f);
        // Comes after Serialize, once every known field has been named. A document such as
        // {"spaceship": 1} passes through Serialize without an error and is refused here, with the
        // type name given as the argument.
        f.CheckUnknown("Everything");
    }
    return ctx.Error();
}

TEST(AssetsFields, ReadsEveryKindOfField) {
    Everything e;
    std::string error = Read(R"({
        "flag": true, "count": -12, "big": 9000000000, "small": 255, "speed": 1.5, "precise": 0.1,
        "label": "otter", "offset": [1, -2], "position": {"x": 3, "y": 4, "z": 5}, "tint": "#FF800080",
        "mood": "Sleepy", "rawMood": 3, "list": [1, 2, 3], "moods": ["Busy", 7],
        "stats": {"hp": 3, "weights": [0.25]}, "statsList": [{"hp": 1}, {"weights": [2, 3]}],
        "flags": [true, false, true], "spawn": "Prefabs/Worker", "price": "3.05",
        "curve": [{"t": 1, "v": 0}, {"t": 0, "v": 2}]
    })",
                             e);
    ASSERT_EQ(error, "");
    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.count, -12);
    // 9000000000 does not fit in 32 bits, so this fails if the value passes through an int on the
    // way.
    EXPECT_EQ(e.big, 9000000000LL);
    EXPECT_EQ(e.small, 255);
    EXPECT_FLOAT_EQ(e.speed, 1.5f);
    EXPECT_DOUBLE_EQ(e.precise, 0.1);
    EXPECT_EQ(e.label, "otter");
    EXPECT_EQ(e.offset, (eng::Vec2{1, -2}));
    EXPECT_EQ(e.position, (eng::Vec3{3, 4, 5}));
    EXPECT_FLOAT_EQ(e.tint.r, 1.f);
    // Hex digits are read in pairs as red, green, blue, alpha: in "#FF800080" the pairs are 255,
    // 128, 0 and 128, each divided by 255.
    EXPECT_FLOAT_EQ(e.tint.g, 128.f / 255.f);
    EXPECT_FLOAT_EQ(e.tint.b, 0.f);
    EXPECT_FLOAT_EQ(e.tint.a, 128.f / 255.f);
    EXPECT_EQ(e.mood, Mood::Sleepy);
    // The number is taken as the enum's underlying value, so 3 is Busy here, just as 7 is Sleepy
    // in the moods list below.
    EXPECT_EQ(e.rawMood, Mood::Busy);
    EXPECT_EQ(e.list, (std::vector<int>{1, 2, 3}));
    // With a name table each element may be a name or a number, and one array can mix both: "Busy"
    // and 7.
    EXPECT_EQ(e.moods, (std::vector<Mood>{Mood::Busy, Mood::Sleepy}));
    EXPECT_EQ(e.stats.hp, 3);
    EXPECT_EQ(e.stats.weights, (std::vector<float>{0.25f}));
    ASSERT_EQ(e.statsList.size(), 2u);
    EXPECT_EQ(e.statsList[0].hp, 1);
    EXPECT_EQ(e.statsList[1].hp, 10) << "an absent nested field keeps the struct's default";
    EXPECT_EQ(e.statsList[1].weights, (std::vector<float>{2, 3}));
    EXPECT_EQ(e.flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(e.spawn.address, "Prefabs/Worker");
    // The price is written as text and held in whole cents, so "3.05" becomes exactly 305 with no
    // float rounding.
    EXPECT_EQ(e.price.cents, 305);
    ASSERT_EQ(e.curve.Keys().size(), 2u);
    // The JSON gives the key at t 1 before the one at t 0. Time 0 must still yield 2 and time 1
    // yield 0.
    EXPECT_FLOAT_EQ(e.curve.Evaluate(0.f), 2.f) << "keys are sorted by time";
    EXPECT_FLOAT_EQ(e.curve.Evaluate(1.f), 0.f);
}

TEST(AssetsFields, AbsentFieldsKeepTheirDefaults) {
    Everything e;
    // Changed from its initial "default" before reading, to show that an absent field keeps
    // whatever the object holds at that moment rather than going back to the initial value.
    e.label = "kept";
    ASSERT_EQ(Read("{}", e), "");
    EXPECT_EQ(e.count, 7);
    EXPECT_EQ(e.label, "kept");
    EXPECT_EQ(e.list, (std::vector<int>{9}));
    EXPECT_EQ(e.tint, eng::Color::White());
}

TEST(AssetsFields, AlternativeNotations) {
    struct Case {
        const char* json;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        bool (*check)(const Everything&);
    };
    const Case cases[] = {
        {R"({"offset": {"x": 1, "y": 2}})",
         [](const Everything& e) {
             return e.offset == eng::Vec2{1, 2};
         }},
        {R"({"position": [1, 2]})",
         [](const Everything& e) {
             // A position may leave out z, which is then 0, in both the array and the object form.
             // An offset has no such shortcut: the bad-value table below refuses it when y is
             // missing.
             return e.position == eng::Vec3{1, 2, 0};
         }},
        {R"({"position": {"x": 1, "y": 2}})",
         [](const Everything& e) {
             return e.position == eng::Vec3{1, 2, 0};
         }},
        {R"({"tint": "#00FF00"})",
         [](const Everything& e) {
             // Six hex digits carry no alpha, so it becomes 1; a three-number array is treated the
             // same way.
             return e.tint == eng::Color{0, 1, 0, 1};
         }},
        {R"({"tint": [0, 0.5, 1]})",
         [](const Everything& e) {
             return e.tint == eng::Color{0, 0.5f, 1, 1};
         }},
        {R"({"tint": [0, 0, 0, 0]})", [](const Everything& e) { return e.tint == eng::Color::Clear(); }},
        {R"({"speed": 3})", [](const Everything& e) { return e.speed == 3.f; }},
        {R"({"mood": 7})", [](const Everything& e) { return e.mood == Mood::Sleepy; }},
        {R"({"spawn": null})", [](const Everything& e) { return e.spawn.address.empty(); }},
        {R"({"list": []})", [](const Everything& e) { return e.list.empty(); }},
        {"// comment\n{\"count\": 1 /* inline */}", [](const Everything& e) { return e.count == 1; }},
    };
    for (const Case& c : cases) {
        Everything e;
        // Set beforehand so that the null case proves something: null must clear an address that
        // was there, unlike an absent field, which would keep "preset".
        e.spawn.address = "preset";
        EXPECT_EQ(Read(c.json, e), "") << c.json;
        EXPECT_TRUE(c.check(e)) << c.json;
    }
}

TEST(AssetsFields, BadValuesNameFileJsonPathAndField) {
    struct Case {
        const char* json;
        // Written as a JSON pointer: array elements appear by index from 0, the whole document is
        // "/", and inside a key "~" becomes "~0" and "/" becomes "~1", so the key a~b/c reads
        // a~0b~1c.
        const char* path;     // expected right after "Test.json: "
        const char* message;  // expected somewhere after it
    };
    const Case cases[] = {
        {R"({"count": "7"})", "/count", "expected integer, got a string"},
        {R"({"count": 1.5})", "/count", "expected integer, got a number"},
        {R"({"count": 3000000000})", "/count", "out of range"},
        {R"({"small": -1})", "/small", "out of range 0..255"},
        {R"({"small": 256})", "/small", "out of range 0..255"},
        {R"({"speed": "fast"})", "/speed", "expected number"},
        {R"({"speed": 1e300})", "/speed", "out of range for a float"},
        {R"({"flag": 1})", "/flag", "expected bool"},
        {R"({"label": 5})", "/label", "expected string"},
        {R"({"offset": [1]})", "/offset", "expected [x, y]"},
        {R"({"offset": {"x": 1}})", "/offset", "'y' is missing"},
        {R"({"offset": {"x": 1, "y": 2, "w": 3}})", "/offset/w", "unknown field 'w'"},
        {R"({"position": [1, 2, 3, 4]})", "/position", "expected [x, y, z]"},
        {R"({"position": [1, "a"]})", "/position/1", "expected number"},
        {R"({"position": true})", "/position", "expected [x, y, z]"},
        {R"({"tint": "#12345"})", "/tint", "expected colour"},
        {R"({"tint": "#GG0000"})", "/tint", "not a hex colour"},
        {R"({"tint": [1, 0, 2]})", "/tint/2", "out of range 0..1"},
        {R"({"tint": [1, 0]})", "/tint", "expected colour"},
        {R"({"mood": "Angry"})", "/mood", "unknown name 'Angry'"},
        {R"({"mood": 1.5})", "/mood", "expected integer"},
        {R"({"rawMood": "Busy"})", "/rawMood", "expected integer"},
        {R"({"list": [1, "x"]})", "/list/1", "expected integer"},
        {R"({"list": 3})", "/list", "expected array"},
        {R"({"moods": ["Calm", "Nope"]})", "/moods/1", "unknown name 'Nope'"},
        {R"({"stats": {"hp": 1, "mana": 2}})", "/stats/mana", "unknown field 'mana'"},
        {R"({"stats": [1]})", "/stats", "expected object"},
        {R"({"statsList": [{"hp": 1}, {"hp": "x"}]})", "/statsList/1/hp", "expected integer"},
        {R"({"flags": [true, 0]})", "/flags/1", "expected bool"},
        {R"({"spawn": 5})", "/spawn", "expected template address"},
        {R"({"price": "abc"})", "/price", "'abc' is not a price"},
        {R"({"curve": [{"t": 0}]})", "/curve", "key 0: missing \"v\""},
        {R"({"curve": {"t": 0, "v": 1}})", "/curve", "expected an array of keys"},
        {R"({"spaceship": 1})", "/spaceship", "unknown field 'spaceship' of Everything"},
        {R"({"a~b/c": 1})", "/a~0b~1c", "unknown field 'a~b/c'"},
        {R"({"count": "x", "speed": "y"})", "/count", "expected integer"},  // only the first failure
        {R"([1, 2])", "/", "expected object"},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so no value carries over from an earlier row.
        Everything e;
        std::string error = Read(c.json, e);
        // The closing ": " makes the path match whole. Without it an expected "/stats" would also
        // accept an error reported at "/stats/mana".
        const std::string head = std::string("Test.json: ") + c.path + ": ";
        // rfind with position 0 can only match at the very start, so 0 means the line begins with
        // head.
        EXPECT_EQ(error.rfind(head, 0), 0u) << c.json << " gave: " << error;
        // The search starts behind the head, so a word in the file name or the path cannot pass
        // for the message.
        EXPECT_NE(error.find(c.message, head.size()), std::string::npos) << c.json << " gave: " << error;
        EXPECT_NE(error.find("(address 'Test')"), std::string::npos) << error;
    }
}

TEST(AssetsFields, TemplateAddressesAreCheckedAgainstTheCatalog) {
    std::string error;
    // Nothing on disk is needed: the test creates neither the root folder nor W.json, and the
    // check only asks whether the address is listed.
    auto catalog = eng::Catalog::FromJson(
        "/nowhere", nlohmann::json::parse(R"({"addresses": {"Prefabs/Worker": "W.json"}})"), "catalog.json",
        &error);
    ASSERT_TRUE(catalog) << error;
    Everything e;
    // Read takes a plain pointer, so &* turns the held catalog into one; the catalog has to
    // outlive the call.
    EXPECT_EQ(Read(R"({"spawn": "Prefabs/Worker"})", e, &*catalog), "");
    EXPECT_EQ(Read(R"({"spawn": "Prefabs/Nowhere"})", e, &*catalog),
              "Test.json: /spawn: unknown template address 'Prefabs/Nowhere' (address 'Test')");
}

TEST(AssetsFields, ObjectReferencesNeedATemplate) {
    struct WithRef {
        eng::Ref<eng::SceneObject> target;
        eng::EventBinding onClick;
        void Serialize(eng::Fields& f) {
            f.Field("target", target);
            f.Field("onClick", onClick);
        }
    };
    // Each document fills just one of the two fields. The absent one raises no error, so the
    // failure must come from the field that is present.
    for (const char* json : {R"({"target": "A/B"})", R"({"onClick": [{"target": ".", "method": "Hit"}]})"}) {
        // Built by hand with an empty address, since Read is tied to Everything and to the address
        // 'Test'.
        eng::LoadContext ctx("Settings.json", "");
        eng::JsonPath root;
        auto doc = nlohmann::json::parse(json);
        eng::Fields f(doc, ctx, root);
        WithRef w;
        w.Serialize(f);
        EXPECT_TRUE(ctx.Failed()) << json;
        EXPECT_NE(ctx.Error().find("only work inside templates"), std::string::npos) << ctx.Error();
    }
}

TEST(AssetsFields, CollectNamesModeListsEveryFieldWithoutReading) {
    std::vector<std::string> names;
    // Given a list of strings instead of a document, the visitor appends the name of each field it
    // is shown. It writes into names directly, so names must outlive it.
    eng::Fields f(names);
    Everything e;
    e.Serialize(f);
    EXPECT_FALSE(f.IsReading());
    // Only the top level is listed: stats and statsList appear once each, without the hp and
    // weights inside them.
    EXPECT_EQ(names, (std::vector<std::string>{"flag",      "count",   "big",    "small",    "speed",
                                               "precise",   "label",   "offset", "position", "tint",
                                               "mood",      "rawMood", "list",   "moods",    "stats",
                                               "statsList", "flags",   "spawn",  "price",    "curve"}));
    EXPECT_EQ(e.count, 7);
}

TEST(AssetsFields, ParseErrorsSayWhereAndNeverThrow) {
    // Covers empty input, text that stops early, trailing commas, a bad unicode escape, a byte
    // that is not valid UTF-8, a comment left open, and extra text after a complete document. An
    // exception escaping ParseJson would fail the test by itself.
    const char* broken[] = {"",    "{",           "{\"a\": }",         "[1, 2",           "{\"a\": 1,}",
                            "nul", "\"\\uZZZZ\"", "{\"a\": \"\xff\"}", "/* unterminated", "{} trailing"};
    for (const char* text : broken) {
        std::string error;
        EXPECT_FALSE(eng::ParseJson(text, &error)) << text;
        EXPECT_NE(error.find("parse error"), std::string::npos) << text << " gave: " << error;
        // The JSON library starts its own messages with a "[json.exception..." tag; the reported
        // error must not contain it.
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
}

}  // namespace
