// Rich-text tags parsed into runs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>
#include "engine/ui/RichText.h"

namespace {

using eng::Color;
using eng::ui::ParseRichText;
using eng::ui::RichText;

// One expected stretch of text with a single style. An empty optional means the run must report
// hasColor or hasSize as false, which differs from a run explicitly set to white.
struct ExpectedRun {
    std::string text;
    std::optional<Color> color;
    std::optional<float> size;
};

// One input with its expected parse. The run texts, joined in order, give `plain`; tags the parser
// does not accept count as ordinary text and so stay in both.
struct RichCase {
    const char* name;
    std::string source;
    std::string plain;
    std::vector<ExpectedRun> runs;
};

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Order matters a little: "empty" follows "plain", so a parser that left old results in the reused
// output would still hold "Hello" there and fail.
const std::vector<RichCase>& Cases() {
    static const std::vector<RichCase> cases = {
        {"plain", "Hello", "Hello", {{"Hello", {}, {}}}},
        {"empty", "", "", {}},
        {"colour in the middle",
         "a<color=#FF0000>b</color>c",
         "abc",
         {{"a", {}, {}}, {"b", kRed, {}}, {"c", {}, {}}}},
        {"lower-case hex", "<color=#00ff00>g</color>", "g", {{"g", kGreen, {}}}},
        {"size", "x<size=48>big</size>", "xbig", {{"x", {}, {}}, {"big", {}, 48.f}}},
        {"nested keeps the outer colour",
         "<color=#00FF00>g<size=20>s</size>g</color>",
         "gsg",
         {{"g", kGreen, {}}, {"s", kGreen, 20.f}, {"g", kGreen, {}}}},
        {"inner colour wins then outer returns",
         "<color=#0000FF>b<color=#FF0000>r</color>b</color>",
         "brb",
         {{"b", kBlue, {}}, {"r", kRed, {}}, {"b", kBlue, {}}}},
        {"unclosed tag runs to the end", "<color=#0000FF>blue", "blue", {{"blue", kBlue, {}}}},
        {"unknown tags stay literal", "<b>x</b>", "<b>x</b>", {{"<b>x</b>", {}, {}}}},
        {"bad colour stays literal",
         "<color=#GG0000>x</color>",
         "<color=#GG0000>x</color>",
         {{"<color=#GG0000>x</color>", {}, {}}}},
        {"bad size stays literal", "<size=big>x", "<size=big>x", {{"<size=big>x", {}, {}}}},
        {"closing nothing stays literal", "x</size>", "x</size>", {{"x</size>", {}, {}}}},
        {"a lone angle bracket", "1 < 2 > 0", "1 < 2 > 0", {{"1 < 2 > 0", {}, {}}}},
        {"alpha channel", "<color=#FF000080>h</color>", "h", {{"h", Color{1, 0, 0, 128.f / 255.f}, {}}}},
        {"utf-8 text",
         "<color=#FFFFFF>한국어</color>日本",
         "한국어日本",
         {{"한국어", kWhite, {}}, {"日本", {}, {}}}},
        {"equal styles merge", "<size=30>a</size><size=30>b</size>", "ab", {{"ab", {}, 30.f}}},
        {"empty tag pair leaves no run", "a<color=#FF0000></color>b", "ab", {{"ab", {}, {}}}},
    };
    return cases;
}

TEST(RichText, ParsesTagsIntoRuns) {
    RichText parsed;
    for (const RichCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        ParseRichText(c.source, parsed);  // the same buffers, reused case after case
        EXPECT_EQ(parsed.plain, c.plain);
        // Fatal on a mismatch, because the loop below indexes parsed.runs by the expected count.
        // It ends the whole test, so the cases after the failing one are not checked.
        ASSERT_EQ(parsed.runs.size(), c.runs.size());
        for (size_t i = 0; i < c.runs.size(); ++i) {
            const auto& run = parsed.runs[i];
            const ExpectedRun& want = c.runs[i];
            EXPECT_EQ(parsed.RunText(run), want.text) << "run " << i;
            EXPECT_EQ(run.hasColor, want.color.has_value()) << "run " << i;
            // A mismatch in presence has already been reported by the line above; this guard keeps
            // an empty optional from being dereferenced.
            if (want.color && run.hasColor) {
                EXPECT_NEAR(run.color.r, want.color->r, 1e-3f);
                EXPECT_NEAR(run.color.g, want.color->g, 1e-3f);
                EXPECT_NEAR(run.color.b, want.color->b, 1e-3f);
                // The tolerance is finer than one 8-bit step (1/255, about 0.0039). For #FF000080
                // the alpha must be 128/255, about 0.502, and a neighbouring value such as 127/255
                // would fail.
                EXPECT_NEAR(run.color.a, want.color->a, 1e-3f);
            }
            EXPECT_EQ(run.hasSize, want.size.has_value()) << "run " << i;
            // As with colour, the values are compared only when both sides have a size.
            if (want.size && run.hasSize) {
                EXPECT_FLOAT_EQ(run.size, *want.size);
            }
        }
    }
}

}  // namespace
