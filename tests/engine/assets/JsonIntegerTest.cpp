// The one checked integer reader: a JSON integer in the type's range is taken, anything else (a fraction,
// an exponent, a whole float, a bool, a string, a value past the range) is refused with the reason, and
// every integer field of every loader goes through it.
#include "engine/assets/JsonInteger.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "engine/assets/Fields.h"
#include "engine/assets/JsonLoad.h"

namespace {

template <class T>
std::string Refusal(const char* text) {
    std::string parseError;
    std::optional<nlohmann::json> v = eng::ParseJson(text, &parseError);
    EXPECT_TRUE(v) << text << ": " << parseError;
    if (!v) return parseError;
    T out = 42;
    std::string error;
    const bool taken = eng::JsonToInteger(*v, out, &error);
    if (taken) return "";
    EXPECT_EQ(out, 42) << text << ": a refusal leaves the value alone";
    return error;
}

TEST(JsonInteger, Int32TakesOnlyJsonIntegersInRange) {
    struct Case {
        const char* json;
        const char* refusal;  // "" = taken
    };
    const Case cases[] = {
        {"3", ""},
        {"-3", ""},
        {"0", ""},
        {"2147483647", ""},
        {"-2147483648", ""},
        {"5.9", "expected integer, got a number"},
        {"-5.9", "expected integer, got a number"},
        {"1e10", "expected integer, got a number"},
        {"-1e10", "expected integer, got a number"},
        // whole but written as a float: the parser reads 3.0000000000000001 as this same 3.0
        {"3.0", "expected integer, got a number"},
        {"3e0", "expected integer, got a number"},
        {"2147483648", "2147483648 is out of range -2147483648..2147483647"},
        {"-2147483649", "-2147483649 is out of range -2147483648..2147483647"},
        {"18446744073709551615", "18446744073709551615 is out of range -2147483648..2147483647"},
        {"true", "expected integer, got a bool"},
        {"\"3\"", "expected integer, got a string"},
        {"null", "expected integer, got null"},
        {"[3]", "expected integer, got an array"},
        {"{\"v\": 3}", "expected integer, got an object"},
    };
    for (const Case& c : cases) EXPECT_EQ(Refusal<int32_t>(c.json), c.refusal) << c.json;

    int32_t v = 0;
    std::string error;
    ASSERT_TRUE(eng::JsonToInteger(nlohmann::json::parse("-2147483648"), v, &error)) << error;
    EXPECT_EQ(v, INT32_MIN);
}

TEST(JsonInteger, EveryWidthChecksItsOwnRange) {
    EXPECT_EQ(Refusal<uint8_t>("255"), "");
    EXPECT_EQ(Refusal<uint8_t>("256"), "256 is out of range 0..255");
    EXPECT_EQ(Refusal<uint8_t>("-1"), "-1 is out of range 0..255");
    EXPECT_EQ(Refusal<int16_t>("-32769"), "-32769 is out of range -32768..32767");
    EXPECT_EQ(Refusal<uint32_t>("4294967296"), "4294967296 is out of range 0..4294967295");
    EXPECT_EQ(Refusal<int64_t>("9223372036854775807"), "");
    EXPECT_EQ(Refusal<int64_t>("-9223372036854775808"), "");
    EXPECT_EQ(Refusal<int64_t>("9223372036854775808"),
              "9223372036854775808 is out of range -9223372036854775808..9223372036854775807");
    EXPECT_EQ(Refusal<uint64_t>("18446744073709551615"), "");
    // one past uint64 no longer parses as an integer at all
    EXPECT_EQ(Refusal<uint64_t>("18446744073709551616"), "expected integer, got a number");
    EXPECT_EQ(Refusal<uint64_t>("-1"), "-1 is out of range 0..18446744073709551615");
}

// The field visitor (templates, settings assets, tables, the catalog) words it as every field error.
TEST(JsonInteger, AFieldNamesFileJsonPathAndAddress) {
    struct Row {
        int32_t layer = 0;
        std::vector<uint8_t> bytes;
        void Serialize(eng::Fields& f) {
            f.Field("layer", layer);
            f.Field("bytes", bytes);
        }
    };
    const std::pair<const char*, const char*> cases[] = {
        {R"({"layer": 1e10})", "Art/Row.json: /layer: expected integer, got a number (address 'Art/Row')"},
        {R"({"layer": 5.9})", "Art/Row.json: /layer: expected integer, got a number (address 'Art/Row')"},
        {R"({"bytes": [1, 2.5]})",
         "Art/Row.json: /bytes/1: expected integer, got a number (address 'Art/Row')"},
        {R"({"bytes": [1, 300]})", "Art/Row.json: /bytes/1: 300 is out of range 0..255 (address 'Art/Row')"},
    };
    for (const auto& [text, line] : cases) {
        eng::LoadContext ctx("Art/Row.json", "Art/Row");
        eng::JsonPath root;
        const nlohmann::json doc = nlohmann::json::parse(text);
        eng::Fields f(doc, ctx, root);
        Row row;
        row.Serialize(f);
        EXPECT_EQ(ctx.Error(), line) << text;
        EXPECT_EQ(row.layer, 0) << text;
    }
}

}  // namespace
