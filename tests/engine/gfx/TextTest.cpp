// Fonts from fontconfig, missing-font messages, and text that really reaches the pixels (en/ko/ja/emoji).
#include <gtest/gtest.h>
#include "GfxTestSupport.h"
#include "engine/core/Log.h"
#include "engine/gfx/Fonts.h"
#include "engine/gfx/TextLayout.h"

namespace {

using eng::gfx::FontFamilies;
using eng::gfx::Fonts;
using eng::gfx::TextStyle;

// Restores the default families after a test changed them.
struct DefaultFontsAfter {
    // Fonts::Configure is static, so a made-up family would stay in force for later tests in the
    // same process. Doing this in a destructor covers a test that leaves early on a failed ASSERT
    // as well.
    ~DefaultFontsAfter() { Fonts::Configure(FontFamilies{}); }
};

TEST(GfxFonts, TheNotoFamiliesAreFoundThroughFontconfig) {
    const FontFamilies defaults;
    for (const std::string* family : {&defaults.korean, &defaults.japanese, &defaults.emoji}) {
        eng::gfx::FontFile file;
        std::string error;
        EXPECT_TRUE(eng::gfx::FindFontFile(*family, "pkg", file, &error)) << error;
        EXPECT_FALSE(file.path.empty()) << *family;
    }
    // The lookups above only resolve paths. This call goes through the loader, which uses the
    // families configured at the moment, so it counts on other tests having put the defaults back.
    std::string error;
    EXPECT_TRUE(Fonts::EnsureLoaded(&error)) << error;
}

TEST(GfxFonts, AMissingFamilyNamesTheDebianPackageToInstall) {
    DefaultFontsAfter restore;
    struct Case {
        const char* name;
        FontFamilies families;
        const char* package;
        const char* family;
    };
    // Each case spoils one family and keeps the defaults for the rest, so the package named in the
    // error can only come from that family.
    FontFamilies noText;
    noText.korean = "Noto Sans CJK QX Nowhere";
    FontFamilies noEmoji;
    noEmoji.emoji = "Colour Emoji That Is Not Installed";
    const Case cases[] = {
        {"text face", noText, "fonts-noto-cjk", "Noto Sans CJK QX Nowhere"},
        {"emoji face", noEmoji, "fonts-noto-color-emoji", "Colour Emoji That Is Not Installed"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, made before the fonts are configured and loaded, so the
        // count at the end of the loop holds the errors of this case alone.
        eng::LogCapture log;
        Fonts::Configure(c.families);
        std::string error;
        EXPECT_FALSE(Fonts::EnsureLoaded(&error)) << c.name;
        EXPECT_NE(error.find(c.package), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.family), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.package)) << c.name;
        // Drawing without the face measures nothing rather than failing loudly every frame.
        if (c.families.korean != FontFamilies{}.korean) {
            // Only the text-face case gets here: with just the emoji family missing, "Hello" could
            // still be measured.
            EXPECT_EQ(eng::gfx::MeasureText("Hello", TextStyle{}).x, 0.f) << c.name;
        }
        // Counted after the measuring on purpose: if MeasureText reported the missing face a
        // second time, the text-face case would count 2.
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << c.name << ": reported once";
    }
}

struct SampleCase {
    const char* name;
    const char* text;
    bool colourful;  // colour emoji keep their own colours even on white text
};

TEST(GfxText, SamplesInEachScriptRenderPixels) {
    const SampleCase cases[] = {
        {"English", "Hello", false}, {"Korean", "안녕하세요", false},  {"Japanese", "こんにちは", false},
        {"emoji", "🐟", true},        {"mixed", "Fish 🐟 물고기", true},
    };
    gfx_test::Offscreen out(400, 100);
    ASSERT_TRUE(out.opened);
    TextStyle style;
    style.sizePx = 48;
    for (const SampleCase& c : cases) {
        out.renderer.SubmitText(c.text, style, {0, 0, 400, 100}, {}, eng::gfx::Space::Screen);
        eng::gfx::Image frame = out.Frame();
        int lit = 0, coloured = 0;
        // Pixels are packed with red in the top byte and alpha in the lowest, and alpha is left
        // out of both measures.
        for (uint32_t p : frame.pixels) {
            int r = p >> 24, g = (p >> 16) & 0xFF, b = (p >> 8) & 0xFF;
            // Faint edge pixels do not count as lit: a grey of 66 in each channel sums to 198 and
            // is passed over, one of 67 sums to 201 and counts.
            lit += (r + g + b) > 200;
            // The spread between the strongest and weakest channel tells colour from grey: any
            // grey gives 0, while (255, 200, 40) gives 215.
            coloured += std::max({r, g, b}) - std::min({r, g, b}) > 60;
        }
        EXPECT_GT(lit, 100) << c.name;
        if (c.colourful)
            EXPECT_GT(coloured, 50) << c.name;
        else
            EXPECT_EQ(coloured, 0) << c.name << ": white text stays grey-scale";
    }
}

TEST(GfxText, AlignmentPlacesTheInkInsideTheBox) {
    gfx_test::Offscreen out(200, 100);
    ASSERT_TRUE(out.opened);
    struct Case {
        eng::gfx::HAlign h;
        eng::gfx::VAlign v;
        int minX, maxX, minY, maxY;  // where the ink must lie (output pixels, y down)
    };
    // The text box is the whole 200 x 100 target, so the bounds are its upper left quarter, its
    // lower right quarter and the middle half each way. The upper bounds are exclusive: x = 100 is
    // outside for the first case and inside for the second.
    const Case cases[] = {
        {eng::gfx::HAlign::Left, eng::gfx::VAlign::Top, 0, 100, 0, 50},
        {eng::gfx::HAlign::Right, eng::gfx::VAlign::Bottom, 100, 200, 50, 100},
        {eng::gfx::HAlign::Center, eng::gfx::VAlign::Middle, 50, 150, 25, 75},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.sizePx = 24;
        style.hAlign = c.h;
        style.vAlign = c.v;
        out.renderer.SubmitText("Ab", style, {0, 0, 200, 100}, {}, eng::gfx::Space::Screen);
        eng::gfx::Image frame = out.Frame();
        int ink = 0, outside = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (frame.At(x, y) != gfx_test::kBlack) {
                    ++ink;
                    outside += x < c.minX || x >= c.maxX || y < c.minY || y >= c.maxY;
                }
        // Without this a frame with no ink at all would pass, as nothing would lie outside either.
        EXPECT_GT(ink, 20);
        EXPECT_EQ(outside, 0);
    }
}

TEST(GfxText, WrappingBreaksAtSpacesAndBetweenCjkCharacters) {
    TextStyle style;
    style.sizePx = 30;
    style.wrap = true;
    // The height every later check is measured against. It must be above zero, or comparisons such
    // as 0 >= 0 would pass with no text laid out.
    const float oneLine = eng::gfx::MeasureText("Hi", style).y;
    ASSERT_GT(oneLine, 0.f);
    for (const char* text :
         {"one two three four five six", "こんにちは世界こんにちは世界", "가나다라 마바사아 자차카타"}) {
        // A width of 0 means no limit, even with wrap on, which is why one line is expected here.
        const eng::Vec2 unwrapped = eng::gfx::MeasureText(text, style, 0.f);
        // At 0.45 of the full width two lines hold only about 0.9 of the text, so a third is
        // needed: a text 300 wide gets a limit of 135, and two lines reach 270.
        const eng::Vec2 wrapped = eng::gfx::MeasureText(text, style, unwrapped.x * 0.45f);
        EXPECT_NEAR(unwrapped.y, oneLine, 0.5f) << text;
        EXPECT_GE(wrapped.y, oneLine * 2.5f) << text << ": at least three lines";
        EXPECT_LE(wrapped.x, unwrapped.x * 0.45f + 0.5f) << text;
    }
    // No width is given, so the three lines come from the newlines alone.
    EXPECT_GE(eng::gfx::MeasureText("a\nb\nc", style).y, oneLine * 2.9f);
    style.wrap = false;
    EXPECT_NEAR(eng::gfx::MeasureText("one two three four five six", style, 10.f).y, oneLine, 0.5f)
        << "wrap off ignores the width";
}

TEST(GfxText, RichTextColoursTextAndSizeTagsChangeTheLine) {
    TextStyle style;
    style.sizePx = 20;
    style.richText = true;
    const float plain = eng::gfx::MeasureText("big", style).y;
    // Doubling the size should about double the line height, and 1.8 leaves room for rounding: a
    // plain height of 30 asks for at least 54.
    EXPECT_GT(eng::gfx::MeasureText("<size=40>big</size>", style).y, plain * 1.8f);
    // Tags left in as plain characters would make the first text clearly wider.
    EXPECT_NEAR(eng::gfx::MeasureText("<b>big</b>", style).x, eng::gfx::MeasureText("big", style).x, 0.5f);

    gfx_test::Offscreen out(200, 60);
    ASSERT_TRUE(out.opened);
    style.sizePx = 40;
    out.renderer.SubmitText("<color=#FF0000>red</color>", style, {0, 0, 200, 60}, {},
                            eng::gfx::Space::Screen);
    eng::gfx::Image frame = out.Frame();
    // Edge pixels blend red with the black background, so they get darker but keep green and blue
    // at zero. 0x800000FF counts as red; a tag that was ignored would leave white ink, which lands
    // in other.
    int red = 0, other = 0;
    for (uint32_t p : frame.pixels) {
        if (p == gfx_test::kBlack) continue;
        ((p >> 24) > 0 && ((p >> 16) & 0xFF) == 0 && ((p >> 8) & 0xFF) == 0) ? ++red : ++other;
    }
    EXPECT_GT(red, 50);
    EXPECT_EQ(other, 0);
}

TEST(GfxText, SteadyFramesReuseTheCachedLayout) {
    gfx_test::Offscreen out(200, 60);
    ASSERT_TRUE(out.opened);
    auto& cache = eng::gfx::TextLayoutCache::Instance();
    TextStyle style;
    style.sizePx = 22;
    // The style is captured by reference, so the size changed further down takes effect in the
    // next call.
    auto frame = [&](eng::Color color) {
        style.color = color;
        out.renderer.SubmitText("Score 1234 점수", style, {0, 0, 200, 60}, {}, eng::gfx::Space::Screen);
        out.renderer.OnRender();
    };
    frame(eng::Color::White());
    // The cache is shared by the whole process, so builds are compared with this baseline and not
    // with zero.
    const uint64_t built = cache.BuildCount();
    for (int i = 0; i < 5; ++i) frame(i % 2 ? eng::Color::White() : eng::Color{1, 0, 0, 1});
    EXPECT_EQ(cache.BuildCount(), built) << "colour changes and repeats do not lay text out again";
    // Size, unlike colour, is part of what a layout depends on, so one more build is due.
    style.sizePx = 23;
    frame(eng::Color::White());
    EXPECT_EQ(cache.BuildCount(), built + 1);
}

// A changing label (a money amount) takes over the entry of a text unused for a while: laid out exactly as
// a fresh build would, without the cache growing (that it then allocates nothing is checked in
// tests/Game/Steady, where operator new is counted apart from SDL_ttf's own mallocs).
TEST(GfxText, ANewTextTakesOverAnIdleEntryAndIsLaidOutAsNew) {
    std::string error;
    ASSERT_TRUE(Fonts::EnsureLoaded(&error)) << error;
    auto& cache = eng::gfx::TextLayoutCache::Instance();
    // Entries left by earlier tests would spoil the Size() checks below, which expect only this
    // test's own.
    cache.Clear();
    TextStyle style;
    style.sizePx = 40;
    style.richText = true;
    // Ends frame after frame without asking for any text, so the entry in the cache counts as idle
    // by the time the next one is wanted.
    auto idle = [&] {
        for (int i = 0; i < 3601; ++i) cache.EndFrame();
    };
    auto expectFresh = [&](const char* text) {
        const eng::gfx::TextLayout& got = cache.Get(text, style, 0.f, 1.f, false);
        const eng::gfx::TextLayout fresh = eng::gfx::BuildTextLayout(text, style, 0.f, 1.f);
        // Guards the indexing into fresh.runs below. A failure returns from this lambda only, and
        // the test itself goes on.
        ASSERT_EQ(got.runs.size(), fresh.runs.size()) << text;
        for (size_t i = 0; i < got.runs.size(); ++i) {
            EXPECT_EQ(got.runs[i].text, fresh.runs[i].text) << text;
            EXPECT_EQ(got.runs[i].rect.w, fresh.runs[i].rect.w) << text;
            EXPECT_EQ(got.runs[i].hasColor, fresh.runs[i].hasColor) << text;
        }
        EXPECT_EQ(got.lineWidths, fresh.lineWidths) << text;
        EXPECT_EQ(got.size.x, fresh.size.x) << text;
        EXPECT_EQ(got.size.y, fresh.size.y) << text;
    };
    // Two runs (a coloured one), then one, then two lines: the taken-over layout loses what it had.
    expectFresh("<color=#FFCC00>1,234</color> G");
    idle();
    expectFresh("5,678");
    // A second entry would make this 2, so 1 shows the first text's entry was reused.
    EXPECT_EQ(cache.Size(), 1u);
    idle();
    expectFresh("9,012\n34");
    EXPECT_EQ(cache.Size(), 1u);
    // Still in use: a second text gets an entry of its own.
    cache.Get("other", style, 0.f, 1.f, false);
    // No idle frames went by since the previous text was fetched, so its entry may not be taken.
    EXPECT_EQ(cache.Size(), 2u);

    cache.Clear();
}

}  // namespace
