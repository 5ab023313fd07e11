/*
 * Checks how a table turns its key lists and rows into a lookup, for integer, text and pair keys.
 * ReadTable fills a table from JSON, and Load then builds the lookup and logs an error for each
 * key it cannot place. A bad file is thus rejected as a whole by the first step, while a bad key
 * costs only its own row in the second. RunCases takes the key tests through both steps; the later
 * tests call them directly for replaced lists, money bytes and column checks.
 */
#include "Quilmar/Table/Table.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "Quilmar/Table/Define/StageInfo.h"
#include "engine/assets/Fields.h"
#include "engine/assets/JsonPath.h"
#include "engine/assets/LoadContext.h"
#include "engine/core/Log.h"

namespace {

using Pair = std::pair<int32_t, int32_t>;

class ProbeRow {
  public:
    void Serialize(eng::Fields& f) { f.Field("v", _v); }
    int32_t v() const { return _v; }

  private:
    int32_t _v{};
};
// The error lines of Load quote the class name, as in "Error loading table IntProbe", so renaming
// a probe breaks the expected texts.
class IntProbe final : public Quilmar::Table<ProbeRow, int32_t> {};
class TextProbe final : public Quilmar::Table<ProbeRow, std::string> {};
class PairProbe final : public Quilmar::Table<ProbeRow, Pair> {};

// Reads a table file's fields as the asset loader does; false (with the error) when the file is bad.
template <class T>
bool ReadTable(const nlohmann::json& doc, T& table, std::string* error) {
    eng::LoadContext ctx("test.json", "Test");
    eng::JsonPath root;
    eng::Fields f(doc, ctx, root);
    f.Allow("type");
    table.Serialize(f);
    // Comes after Serialize, which by then has asked for the fields it knows; a name left over in
    // the document becomes an error.
    f.CheckUnknown("test table");
    if (error) *error = ctx.Error();
    return !ctx.Failed();
}

// Rows carry v = 100 + their position, so a lookup tells which row it reached.
template <class T>
void LoadProbe(T& table, std::vector<std::string> first, std::vector<std::string> second, int rows) {
    nlohmann::json doc = {
        {"mFirstKey", first}, {"mSecondKey", second}, {"mDataList", nlohmann::json::array()}};
    // The inner braces are a key with its value and the outer ones an object, so the rows become
    // {"v": 100}, {"v": 101} and so on.
    for (int i = 0; i < rows; ++i) doc["mDataList"].push_back({{"v", 100 + i}});
    std::string error;
    // ASSERT_TRUE returns from the function it stands in, which is why this helper is void; its
    // caller carries on afterwards.
    ASSERT_TRUE(ReadTable(doc, table, &error)) << error;
    table.Load();
}

template <class K>
struct Case {
    const char* name;
    std::vector<std::string> first;
    std::vector<std::string> second;
    // Key i belongs to row i, and this count may differ from the number of keys to test either
    // surplus.
    int rows;
    std::vector<std::pair<K, int>> lookups;  // key -> expected row, -1 for none
    std::vector<std::string> errors;         // expected error lines, in order
};

template <class Probe, class K>
void RunCases(const std::vector<Case<K>>& cases) {
    for (const Case<K>& c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the load so that the lines logged by Load end up in it, and once per case
        // so that counts do not add up.
        eng::LogCapture log;
        Probe table;
        LoadProbe(table, c.first, c.second, c.rows);
        for (const auto& [key, row] : c.lookups) {
            const ProbeRow* found = table.GetData(key);
            if (row < 0) {
                EXPECT_EQ(found, nullptr);
            } else {
                ASSERT_NE(found, nullptr);
                EXPECT_EQ(found->v(), 100 + row);
            }
        }
        std::vector<std::string> errors;
        for (const auto& line : log.Lines())
            if (line.level == eng::LogLevel::Error) errors.push_back(line.text);
        // Fatal, because the loop below indexes both lists with the same i.
        ASSERT_EQ(errors.size(), c.errors.size());
        // Searching backwards from position 0 can only match at the start, so an expected text is
        // a prefix and may leave off the exception's wording.
        for (size_t i = 0; i < errors.size(); ++i)
            EXPECT_EQ(errors[i].rfind(c.errors[i], 0), 0u) << errors[i];
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
        // A row whose key was refused, repeated or absent stays in the list; only the lookup lacks
        // it.
        EXPECT_EQ(table.DataList().size(), static_cast<size_t>(c.rows));
    }
}

// Integer keys are decimal text within 32 bits. White space around them is dropped and a sign must
// touch its digits, so "\t-7" gives -7 while "- 8" is refused. A skipped key does not shift the
// others: with "1", "x1", "3" the key 3 still reaches row 2.
TEST(TableLoadTest, IntegerKeys) {
    RunCases<IntProbe, int32_t>({
        {"bad key text skips only its row",
         {"1", "x1", "3"},
         {},
         3,
         {{1, 0}, {3, 2}},
         {"Error loading table IntProbe with key x1, index 1. Exception: "}},
        {"white space and signs",
         {" 42 ", "\t-7", "+5", "- 8", ""},
         {},
         5,
         {{42, 0}, {-7, 1}, {5, 2}, {-8, -1}},
         {"Error loading table IntProbe with key - 8, index 3.",
          "Error loading table IntProbe with key , index 4."}},
        {"32-bit range",
         {"2147483647", "2147483648", "-2147483648", "-2147483649", "99999999999999999999"},
         {},
         5,
         {{INT32_MAX, 0}, {INT32_MIN, 2}},
         {"Error loading table IntProbe with key 2147483648, index 1.",
          "Error loading table IntProbe with key -2147483649, index 3.",
          "Error loading table IntProbe with key 99999999999999999999, index 4."}},
        {"repeated key: first row wins, silently", {"5", "6", "5"}, {}, 3, {{5, 0}, {6, 1}}, {}},
        {"more keys than rows: one error per extra key",
         {"1", "2", "3", "4"},
         {},
         2,
         {{1, 0}, {2, 1}, {3, -1}, {4, -1}},
         {"Error loading table IntProbe with key 3, index 2.",
          "Error loading table IntProbe with key 4, index 3."}},
        {"fewer keys than rows: the rest only in DataList", {"9"}, {}, 3, {{9, 0}}, {}},
        {"empty table", {}, {}, 0, {{1, -1}}, {}},
        {"digits beyond ASCII are not digits",
         {"\xd9\xa3", "1.0", "0x10", "07"},
         {},
         4,
         {{7, 3}},
         {"Error loading table IntProbe with key \xd9\xa3, index 0.",
          "Error loading table IntProbe with key 1.0, index 1.",
          "Error loading table IntProbe with key 0x10, index 2."}},
    });
}

// Text keys are taken as written, without the trimming that integer keys get, so "a" and "a " are
// two keys. The second "k" leaves row 1 out of the lookup, and "j" still reaches row 2.
TEST(TableLoadTest, TextKeys) {
    RunCases<TextProbe, std::string>({
        {"exact compare: case and blanks count",
         {"a", "A", "a ", " a"},
         {},
         4,
         {{"a", 0}, {"A", 1}, {"a ", 2}, {" a", 3}, {"b", -1}},
         {}},
        {"repeated key: first row wins, silently", {"k", "k", "j"}, {}, 3, {{"k", 0}, {"j", 2}}, {}},
        {"more keys than rows",
         {"a", "b"},
         {},
         1,
         {{"a", 0}, {"b", -1}},
         {"Error loading table TextProbe with key b, index 1."}},
    });
}

// Entry i of both lists together is the key of row i, so (1, 2) and (2, 1) differ. Unlike a
// repeated single key, a repeated pair is logged: the second (1, 1), at index 3, is refused and
// row 0 keeps the key. The error line quotes only the first text as the key, even when the second
// one is at fault.
TEST(TableLoadTest, PairKeys) {
    RunCases<PairProbe, Pair>({
        {"repeated pair is an error, the first row keeps it",
         {"1", "1", "2", "1", "3"},
         {"1", "2", "1", "1", "1"},
         5,
         {{{1, 1}, 0}, {{1, 2}, 1}, {{2, 1}, 2}, {{3, 1}, 4}},
         {"Error loading table PairProbe with key 1, index 3. Exception: the key (1, 1) is already in the "
          "table"}},
        {"missing second key text",
         {"1", "2"},
         {"7"},
         2,
         {{{1, 7}, 0}},
         {"Error loading table PairProbe with key 2, index 1. Exception: no second key text at index 1"}},
        {"bad second key text, padded first",
         {" 4", "5"},
         {"1 ", "y"},
         2,
         {{{4, 1}, 0}},
         {"Error loading table PairProbe with key 5, index 1. Exception: 'y' is not an integer"}},
        {"more keys than rows",
         {"1", "2"},
         {"1", "1"},
         1,
         {{{1, 1}, 0}, {{2, 1}, -1}},
         {"Error loading table PairProbe with key 2, index 1. Exception: no row at index 1"}},
    });
}

TEST(TableLoadTest, ReplacingAListForgetsTheLookupUntilTheNextLoad) {
    IntProbe table;
    LoadProbe(table, {"1", "2"}, {}, 2);
    ASSERT_NE(table.GetData(2), nullptr);
    // Key 2 moves from index 1 to index 0, so after the reload it finds v = 100 where it had 101.
    // Dropping the lookup at once keeps it from answering by the old order.
    table.SetFirstKey({"2", "1"});
    EXPECT_EQ(table.GetData(2), nullptr);
    table.Load();
    ASSERT_NE(table.GetData(2), nullptr);
    EXPECT_EQ(table.GetData(2)->v(), 100);
}

// Money is stored as bytes in two's complement, lowest byte first: [16, 39] is 16 + 39 * 256 =
// 10000. The top bit of the last byte is the sign, so [0, 128] is -32768, and a positive 128 needs
// a closing 0. No bytes mean 0, and a ninth byte goes past 64 bits.
TEST(TableLoadTest, ByteArrayMoneyColumn) {
    struct ByteCase {
        const char* bytes;     // JSON text, as a table file holds it
        const char* expected;  // decimal; null: the file is rejected
    };
    const ByteCase cases[] = {
        {"[16, 39]", "10000"},  {"[255]", "-1"},     {"[]", "0"},
        {"[0, 128]", "-32768"}, {"[128, 0]", "128"}, {"[0, 0, 0, 0, 0, 0, 0, 0, 1]", "18446744073709551616"},
        {"[256]", nullptr},     {"[-1]", nullptr},   {"\"10000\"", nullptr},
    };
    for (const ByteCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        Quilmar::StageInfo table;
        nlohmann::json doc = {
            {"mFirstKey", {"1"}},
            {"mDataList", {{{"stageidx", 1}, {"next_stage_money", nlohmann::json::parse(c.bytes)}}}}};
        std::string error;
        bool ok = ReadTable(doc, table, &error);
        if (!c.expected) {
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find("next_stage_money"), std::string::npos) << error;
            // A refused value fails the read itself, so there is no table to load or look up.
            continue;
        }
        ASSERT_TRUE(ok) << error;
        table.Load();
        ASSERT_NE(table.GetData(1), nullptr);
        EXPECT_EQ(table.GetData(1)->next_stage_money().ToString(), c.expected);
    }
}

// The table's own field names are right here; the wrong name sits inside a row, so the check for
// unknown names has to reach into the rows.
TEST(TableLoadTest, AMisspelledColumnIsALoadError) {
    Quilmar::StageInfo table;
    std::string error;
    EXPECT_FALSE(
        ReadTable(nlohmann::json{{"mFirstKey", {"1"}}, {"mDataList", {{{"stage_idx", 1}}}}}, table, &error));
    EXPECT_NE(error.find("stage_idx"), std::string::npos) << error;
}

// A row's integer column takes what JSON writes as an integer in 32 bits, nothing truncated or wrapped.
TEST(TableLoadTest, AnIntegerColumnRefusesFractionsAndOutOfRangeNumbers) {
    // The way JSON writes the number decides, so 3.0 is refused although its value is whole.
    const std::pair<const char*, const char*> cases[] = {
        {"5.9", "expected integer, got a number"},
        {"1e10", "expected integer, got a number"},
        {"3.0", "expected integer, got a number"},
        {"2147483648", "2147483648 is out of range -2147483648..2147483647"},
        {"-2147483649", "-2147483649 is out of range -2147483648..2147483647"},
        {"true", "expected integer, got a bool"},
        {"\"3\"", "expected integer, got a string"},
    };
    for (const auto& [value, message] : cases) {
        IntProbe table;
        nlohmann::json doc = {{"mFirstKey", {"1"}},
                              {"mDataList", {{{"v", 1}}, {{"v", nlohmann::json::parse(value)}}}}};
        std::string error;
        EXPECT_FALSE(ReadTable(doc, table, &error)) << value;
        EXPECT_EQ(error, std::string("test.json: /mDataList/1/v: ") + message + " (address 'Test')");
    }
}

}  // namespace
