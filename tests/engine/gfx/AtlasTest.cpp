// Sprite atlases: recipes rasterise into pixels, refused recipes name file and entry, missing names log
// once, and atlases load by address through the asset loader.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "GfxTestSupport.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Catalog.h"
#include "engine/gfx/Fonts.h"
#include "engine/gfx/GfxComponents.h"
#include "engine/gfx/SpriteAtlas.h"
#include "support/Harness.h"
#include "support/TempAssetFolder.h"

namespace {

using eng::gfx::SpriteAtlas;
using nlohmann::json;

// Reads one pixel of a sprite from its atlas page and packs the four bytes as 0xRRGGBBAA, so
// opaque red is 0xFF0000FF and masking with 0xFF leaves the alpha. x and yFromTop count from the
// sprite's own top-left corner, and source shifts them to its place on the page. Rows are stepped
// by pitch, which SDL gives in bytes and which may exceed width * 4. The range isn't checked, so
// callers must stay inside source.w by source.h.
uint32_t PixelOf(const eng::gfx::Sprite& s, int x, int yFromTop) {
    SDL_Surface* page = s.texture->Surface();
    const uint8_t* p = static_cast<const uint8_t*>(page->pixels) + (s.source.y + yFromTop) * page->pitch +
                       (s.source.x + x) * 4;
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

class GfxAtlas : public ::testing::Test {
  protected:
    void SetUp() override {
        // Written before each test, so recipes can name this SVG by a path relative to the root
        // handed to LoadRecipes.
        assets.Write(
            "Art/svg/panel.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#00ff00"/></svg>)");
    }

    // Members are built in this order and destroyed in reverse, so the temporary folder goes
    // first, while the harness and its log still exist.
    testing_support::Harness h{testing_support::Harness::Options{.mountAssets = false}};
    testing_support::TempAssetFolder assets;
};

TEST_F(GfxAtlas, RecipesRasteriseIntoTheirPixels) {
    SpriteAtlas atlas;
    atlas.LoadRecipes(json::parse(R"({
        "Box":    {"shape": "rect", "color": "#FF0000", "size": [8, 6], "pivot": [0, 1], "border": [1, 2, 3, 1]},
        "Dot":    {"shape": "circle", "color": "#0000FF", "size": [20, 20]},
        "Pill":   {"shape": "roundrect", "color": "#FFFFFF", "radius": 10, "size": [40, 20]},
        "Panel":  {"svg": "Art/svg/panel.svg", "size": [16, 16]},
        "Inline": {"svg": "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><rect width='4' height='4' fill='#0000ff'/></svg>", "size": [8, 8]},
        "Fish":   {"emoji": "🐟", "size": [64, 64], "pixelsPerUnit": 64},
        "Coin":   {"compose": [{"shape": "circle", "color": "#FF0000", "scale": 0.5}],
                   "background": {"shape": "rect", "color": "#00FF00"}, "size": [40, 40]}
    })"),
                      "Art/Test.json", assets.Root());
    // This must be an ASSERT: the lines below dereference what Find returns, and that is null for
    // a refused recipe.
    ASSERT_EQ(atlas.Size(), 7u) << "every recipe is valid";
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 0);

    auto box = atlas.Find("Box");
    EXPECT_EQ(box->PixelSize(), (eng::Vec2{8, 6}));
    EXPECT_EQ(box->pivot, (eng::Vec2{0, 1}));
    EXPECT_EQ(box->border, (eng::gfx::Border{1, 2, 3, 1}));
    EXPECT_EQ(PixelOf(*box, 4, 3), gfx_test::kRed);

    auto dot = atlas.Find("Dot");
    // The circle has radius 10 around (10, 10). The corner pixel lies more than 13 px from there,
    // so its alpha must stay 0.
    EXPECT_EQ(PixelOf(*dot, 10, 10), gfx_test::kBlue);
    EXPECT_EQ(PixelOf(*dot, 0, 0) & 0xFF, 0u) << "outside the circle stays transparent";
    auto pill = atlas.Find("Pill");
    // Radius 10 is half of the 20 px height, so both ends are half circles and the corner pixel
    // falls outside them.
    EXPECT_EQ(PixelOf(*pill, 20, 10), 0xFFFFFFFFu);
    EXPECT_EQ(PixelOf(*pill, 0, 0) & 0xFF, 0u) << "rounded corner";

    EXPECT_EQ(PixelOf(*atlas.Find("Panel"), 8, 8), gfx_test::kGreen);
    // Unscaled in the top-left corner, the 4 x 4 drawing would cover pixels 0 to 3. Blue at (4, 4)
    // shows it was fitted to the 8 x 8 size.
    EXPECT_EQ(PixelOf(*atlas.Find("Inline"), 4, 4), gfx_test::kBlue);

    auto fish = atlas.Find("Fish");
    EXPECT_FLOAT_EQ(fish->pixelsPerUnit, 64.f);
    EXPECT_EQ(fish->WorldSize(), (eng::Vec2{1, 1}));
    // The glyph's exact pixels depend on the emoji font, so the test counts nearly opaque ones
    // (alpha above 200) and asks for more than 500 of the 4096, about an eighth.
    int opaque = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) opaque += (PixelOf(*fish, x, y) & 0xFF) > 200;
    EXPECT_GT(opaque, 500) << "the emoji glyph was drawn";

    auto coin = atlas.Find("Coin");
    // At scale 0.5 the circle is 20 px wide in a 40 px sprite, roughly pixels 10 to 30. The centre
    // therefore shows the layer and (2, 2) the background.
    EXPECT_EQ(PixelOf(*coin, 20, 20), gfx_test::kRed) << "layer on top";
    EXPECT_EQ(PixelOf(*coin, 2, 2), gfx_test::kGreen) << "background around it";

    // One texture for the whole atlas, so its sprites batch.
    EXPECT_EQ(box->texture, fish->texture);
}

// An atlas renders an emoji once for all its sprites; each sprite must still come out as if drawn alone.
TEST_F(GfxAtlas, AnEmojiSharedBySpritesDrawsAsItDoesAlone) {
    // One emoji at three sizes: square, not square, and as a scaled, shifted layer over a
    // half-transparent circle. The last also shows whether blending comes out the same.
    const json recipes = json::parse(R"({
        "Big":    {"emoji": "🐟", "size": [64, 64]},
        "Small":  {"emoji": "🐟", "size": [24, 20]},
        "Badge":  {"compose": [{"emoji": "🐟", "scale": 0.6, "offset": [3, -2]}],
                   "background": {"shape": "circle", "color": "#FF000080"}, "size": [40, 40]}
    })");
    SpriteAtlas shared;
    shared.LoadRecipes(recipes, "Art/Test.json", assets.Root());
    ASSERT_EQ(shared.Size(), 3u);
    for (const auto& [name, recipe] : recipes.items()) {
        SpriteAtlas alone;
        // The double braces build an object with one entry, {name: recipe}, because nlohmann reads
        // a list of pairs that start with strings as an object.
        alone.LoadRecipes(json{{name, recipe}}, "Art/Test.json", assets.Root());
        const auto a = shared.Find(name), b = alone.Find(name);
        ASSERT_TRUE(a && b) << name;
        // The loops below use a's size to read both sprites, so a size mismatch must stop the test
        // before PixelOf reads outside b.
        ASSERT_EQ(a->source.w, b->source.w);
        ASSERT_EQ(a->source.h, b->source.h);
        int differing = 0, drawn = 0;
        for (int y = 0; y < a->source.h; ++y)
            for (int x = 0; x < a->source.w; ++x) {
                differing += PixelOf(*a, x, y) != PixelOf(*b, x, y);
                drawn += (PixelOf(*a, x, y) & 0xFF) != 0;
            }
        EXPECT_EQ(differing, 0) << name;
        // Two blank sprites would also have no differing pixels, so more than a quarter must be
        // drawn: over 120 of the 480 pixels for Small.
        EXPECT_GT(drawn, a->source.w * a->source.h / 4) << name << " was drawn";
    }
}

TEST_F(GfxAtlas, RefusedRecipesNameFileAndEntryAndTheRestLoads) {
    eng::gfx::FontFamilies noEmoji;
    noEmoji.emoji = "An Emoji Font Nobody Installed";
    // Configure is static, so this font choice outlives the local variable and holds until it is
    // configured again. With no such font installed, the NoEmojiFont recipe has to be refused.
    eng::gfx::Fonts::Configure(noEmoji);
    // One expected refusal. The entry is both the recipe's key in the JSON below and part of the
    // log line searched for, so the two lists must keep the same names.
    struct Refusal {
        const char* entry;
        const char* reason;  // a fragment of the log line
    };
    // In HugeBorder each 3 px border would fit the 4 px side alone, but two facing ones need 6. In
    // TinyPpu the message must show 1e-300, a value that would become 0 in a float, so the range
    // check has to see it at double precision.
    const Refusal refusals[] = {
        {"MissingFile", "Art/svg/nowhere.svg"},
        {"UnknownKey", "unknown key 'colour'"},
        {"BadShape", "'shape' must be"},
        {"NoSize", "'size'"},
        {"NoEmojiFont", "fonts-noto-color-emoji"},
        {"TwoKinds", "exactly one of"},
        {"BrokenSvg", "not readable"},
        {"BadLayer", "layer 0"},
        {"HugeBorder", "'border' is larger"},
        {"TinyPpu", "'pixelsPerUnit' 1e-300 is out of range 1..10000"},
        {"ZeroPpu", "'pixelsPerUnit' 0 is out of range 1..10000"},
        {"HugePpu", "'pixelsPerUnit' 1000000 is out of range 1..10000"},
    };
    SpriteAtlas atlas;
    atlas.LoadRecipes(json::parse(R"({
        "Good":        {"shape": "rect", "color": "#FFFFFF", "size": [4, 4]},
        "MissingFile": {"svg": "Art/svg/nowhere.svg", "size": [4, 4]},
        "UnknownKey":  {"shape": "rect", "colour": "#FFFFFF", "size": [4, 4]},
        "BadShape":    {"shape": "hexagon", "size": [4, 4]},
        "NoSize":      {"shape": "rect"},
        "NoEmojiFont": {"emoji": "🐟", "size": [32, 32]},
        "TwoKinds":    {"shape": "rect", "emoji": "🐟", "size": [4, 4]},
        "BrokenSvg":   {"svg": "<svg this is not xml", "size": [4, 4]},
        "BadLayer":    {"compose": [{"svg": "Art/svg/nowhere.svg"}], "size": [4, 4]},
        "HugeBorder":  {"shape": "rect", "size": [4, 4], "border": [3, 0, 3, 0]},
        "TinyPpu":     {"shape": "rect", "size": [4, 4], "pixelsPerUnit": 1e-300},
        "ZeroPpu":     {"shape": "rect", "size": [4, 4], "pixelsPerUnit": 0},
        "HugePpu":     {"shape": "rect", "size": [4, 4], "pixelsPerUnit": 1e6}
    })"),
                      "Art/Broken.json", assets.Root());
    // Restores the default fonts before the first check, so a failing expectation can't leave the
    // missing font set for later tests.
    eng::gfx::Fonts::Configure(eng::gfx::FontFamilies{});

    // Twelve of the thirteen recipes are refused and one stays: a bad entry costs its own sprite,
    // not the atlas.
    EXPECT_EQ(atlas.Size(), 1u);
    EXPECT_TRUE(atlas.Contains("Good"));
    for (const Refusal& r : refusals) {
        EXPECT_FALSE(atlas.Contains(r.entry)) << r.entry;
        bool found = false;
        for (const auto& line : h.Log().Lines()) {
            // One line must meet three conditions: error level, the full prefix and the reason.
            // For BadLayer the prefix is "Art/Broken.json: /sprites/BadLayer: sprite 'BadLayer'
            // refused: ". The path says /sprites/ although these recipes are passed without that
            // wrapper.
            if (line.level == eng::LogLevel::Error &&
                line.text.starts_with(std::string("Art/Broken.json: /sprites/") + r.entry + ": sprite '" +
                                      r.entry + "' refused: ") &&
                line.text.find(r.reason) != std::string::npos)
                found = true;
        }
        EXPECT_TRUE(found) << r.entry << " should be refused with '" << r.reason << "'";
    }
}

TEST_F(GfxAtlas, AMissingNameGivesNothingAndLogsOnce) {
    SpriteAtlas atlas;
    atlas.LoadRecipes(json::parse(R"({"A": {"shape": "rect", "size": [2, 2]}})"), "Art/Small.json",
                      assets.Root());
    // Drops whatever loading logged, so the count below comes from the Find calls alone.
    h.Log().Clear();
    EXPECT_EQ(atlas.Find("Nope"), nullptr);
    EXPECT_EQ(atlas.Find("Nope"), nullptr);
    EXPECT_EQ(atlas.Find("Other"), nullptr);
    // "Nope" is asked for twice and warns once, "Other" warns once: 2 in total, not 3.
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Warning), 2) << "once per missing name";
}

// An atlas's own scale divides every sprite's size: 0, a negative or a vanishing one is refused whole.
TEST_F(GfxAtlas, AnAtlasPixelsPerUnitOutOfRangeIsALoadError) {
    assets.Write("catalog.json", R"({"addresses": {"Art/Icons": "Art/Icons.json"}})");
    eng::gfx::RegisterGfxComponents();
    // Each pair holds the number as JSON text and as the message must print it. 0.5 and 20000 sit
    // on either side of the allowed 1..10000, so the check has to cover both ends.
    const std::pair<const char*, const char*> cases[] = {
        {"1e-300", "1e-300"}, {"0", "0"}, {"-100", "-100"}, {"0.5", "0.5"}, {"20000", "20000"}};
    for (const auto& [value, shown] : cases) {
        assets.Write("Art/Icons.json", std::string(R"({"type": "SpriteAtlas", "pixelsPerUnit": )") + value +
                                           R"(, "sprites": {"Dot": {"shape": "circle", "size": [4, 4]}}})");
        // Runs again in each round, after the file is rewritten, because the test needs the load
        // to see the new contents under the same address. Clearing the log afterwards leaves only
        // this load's messages to search.
        eng::Assets::Initialize(assets.Root());
        h.Log().Clear();
        EXPECT_EQ(eng::Assets::LoadNow<SpriteAtlas>("Art/Icons"), nullptr) << value;
        EXPECT_TRUE(
            h.Log().Contains(eng::LogLevel::Error, std::string("Art/Icons.json: /pixelsPerUnit: ") + shown +
                                                       " is out of range 1..10000 (address 'Art/Icons')"))
            << value << ": " << (h.Log().Lines().empty() ? "" : h.Log().Lines().front().text);
    }
    // 1 is the lowest value allowed, which shows the range includes its end. An atlas with no
    // sprites still loads.
    assets.Write("Art/Icons.json", R"({"type": "SpriteAtlas", "pixelsPerUnit": 1, "sprites": {}})");
    eng::Assets::Initialize(assets.Root());
    auto atlas = eng::Assets::LoadNow<SpriteAtlas>("Art/Icons");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->PixelsPerUnit(), 1.f);
}

TEST_F(GfxAtlas, LoadsByAddressAndResolvesSpriteRefs) {
    // The address and the atlas are added before Mount. Unlike an out-of-range scale, the broken
    // sprite must not stop the atlas from loading.
    assets.Add("Art/Icons", R"({"type": "SpriteAtlas", "pixelsPerUnit": 50,
        "sprites": {"Panel": {"svg": "Art/svg/panel.svg", "size": [100, 50], "border": [10, 10, 10, 10]},
                    "Broken": {"svg": "Art/svg/gone.svg", "size": [4, 4]}}})");
    eng::gfx::RegisterGfxComponents();
    assets.Mount();
    // Cleared after mounting, so the error about 'Broken' found below must come from the load that
    // FindSprite sets off.
    h.Log().Clear();

    auto panel = eng::gfx::FindSprite("Art/Icons", "Panel");
    ASSERT_NE(panel, nullptr);
    // 100 x 50 px at the atlas's 50 px per unit gives 2 x 1 units; the recipe sets no scale of its
    // own.
    EXPECT_EQ(panel->WorldSize(), (eng::Vec2{2, 1})) << "the atlas's pixels per unit";
    EXPECT_TRUE(panel->IsSliced());
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "'Broken'"));
    EXPECT_EQ(eng::gfx::FindSprite("Art/Icons", "Broken"), nullptr);
    EXPECT_EQ(eng::gfx::FindSprite("Art/NotThere", "Panel"), nullptr);

    struct RefCase {
        const char* json;
        bool ok;
        const char* atlas;
        const char* name;
    };
    // A reference is "atlas#name" or an object with both keys. An empty string and null are valid
    // and mean no sprite, while a missing separator, an empty name or a number is an error.
    const RefCase cases[] = {
        {R"("Art/Icons#Panel")", true, "Art/Icons", "Panel"},
        {R"({"atlas": "Art/Icons", "name": "Panel"})", true, "Art/Icons", "Panel"},
        {R"("")", true, "", ""},
        {"null", true, "", ""},
        {R"("NoSeparator")", false, "", ""},
        {R"("Art/Icons#")", false, "", ""},
        {R"({"atlas": "Art/Icons"})", false, "", ""},
        {"42", false, "", ""},
    };
    for (const RefCase& c : cases) {
        eng::gfx::SpriteRef ref;
        std::string error;
        EXPECT_EQ(FieldFromJson(json::parse(c.json), ref, &error), c.ok) << c.json;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.json;
            continue;
        }
        EXPECT_EQ(ref.atlas, c.atlas) << c.json;
        EXPECT_EQ(ref.name, c.name) << c.json;
        // Get must give a sprite exactly when the reference isn't empty; here that means the two
        // forms naming Panel, which is already known to load.
        EXPECT_EQ(ref.Get() != nullptr, !ref.IsEmpty()) << c.json;
    }
}

}  // namespace

namespace {

TEST(GfxShippedAtlases, EveryArtAtlasInTheCatalogLoadsWithoutRefusals) {
    testing_support::Harness h{testing_support::Harness::Options{.mountAssets = true}};
    eng::gfx::RegisterGfxComponents();
    const eng::Catalog* catalog = eng::Assets::GetCatalog();
    // A failed mount shows up as a null catalog, so the first log line is printed as the likely
    // cause. The empty check is needed because front() on an empty container is undefined.
    ASSERT_NE(catalog, nullptr) << (h.Log().Lines().empty() ? "" : h.Log().Lines().front().text);
    int atlases = 0;
    for (const std::string& address : catalog->Addresses()) {
        if (!address.starts_with("Art/")) continue;
        std::string readError;
        auto doc = eng::Assets::Json(address, &readError);
        ASSERT_NE(doc, nullptr) << address << ": " << readError;
        if (doc->value("type", "") != "SpriteAtlas") continue;  // rigs live under Art/ too
        // Cleared for each atlas, so the error count below belongs to this address and not to an
        // earlier one.
        h.Log().Clear();
        auto atlas = eng::Assets::LoadNow<SpriteAtlas>(address);
        ASSERT_NE(atlas, nullptr) << address;
        EXPECT_GT(atlas->Size(), 0u) << address;
        EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 0)
            << address << ": " << (h.Log().Lines().empty() ? "" : h.Log().Lines().front().text);
        ++atlases;
    }
    // Without this the test would pass when the loop skips every address, for example after the
    // folder prefix changes.
    EXPECT_GE(atlases, 1);
}

}  // namespace
