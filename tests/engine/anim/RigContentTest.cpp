// The game's rig files (assets/Art/rigs) load cleanly from the repository's assets, with the SVG art
// their atlas draws, carry every animation and skin the game asks for by name, and draw each skin's
// part in the same shape as the default skin's.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include "engine/anim/AnimComponents.h"
#include "engine/anim/rig/Rig.h"
#include "engine/assets/Assets.h"
#include "engine/gfx/GfxComponents.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/gfx/Texture.h"
#include "support/Harness.h"

namespace {

class RigContentTest : public testing::Test {
  protected:
    RigContentTest() {
        eng::anim::RegisterAnimComponents();
        eng::gfx::RegisterGfxComponents();
    }

    std::string FirstLogLine() { return h.Log().Lines().empty() ? "" : h.Log().Lines().front().text; }

    testing_support::Harness h{testing_support::Harness::Options{.mountAssets = true}};
};

// Pixels of the sprite that are not fully transparent.
int OpaquePixels(const eng::gfx::Sprite& sprite) {
    SDL_Surface* surface = sprite.texture->Surface();
    SDL_LockSurface(surface);
    int count = 0;
    for (int y = sprite.source.y; y < sprite.source.y + sprite.source.h; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = sprite.source.x; x < sprite.source.x + sprite.source.w; ++x) count += row[x * 4 + 3] > 0;
    }
    SDL_UnlockSurface(surface);
    return count;
}

TEST_F(RigContentTest, EveryRigLoadsWithTheNamesTheGamePlays) {
    struct Case {
        const char* rig;
        std::vector<const char*> animations;
        std::vector<const char*> skins;
    };
    const Case cases[] = {
        {"Art/rigs/Otter",
         {"idle", "carryidle", "move", "carry", "fishingidle", "fishingstart", "napstart", "napidle",
          "napend", "sleep", "counter", "vehicle_1_idle", "vehicle_1_carryidle", "vehicle_1_move",
          "vehicle_1_carry", "vehicle_1_fishingidle"},
         {"otter_brown", "otter_grey"}},
        {"Art/rigs/CookingStation", {"idle", "work", "break"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rig);
        auto rig = eng::Assets::LoadNow<eng::anim::Rig>(c.rig);
        ASSERT_NE(rig, nullptr) << FirstLogLine();
        for (const char* a : c.animations) EXPECT_GE(rig->FindAnimation(a), 0) << a;
        for (const char* s : c.skins) EXPECT_GE(rig->FindSkin(s), 0) << s;
    }
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 0) << FirstLogLine();
}

std::string ReadAsset(const std::string& relative) {
    std::ifstream in(testing_support::Harness::AssetsDir() + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// librsvg draws nothing, silently, for a <use> whose target is gone; the skins' SVG files are made of
// such references into the default's files.
TEST_F(RigContentTest, EverySvgReferenceOfTheRigArtResolves) {
    std::string error;
    auto atlas = eng::Assets::Json("Art/rigs/RigParts", &error);
    ASSERT_NE(atlas, nullptr) << error;
    const std::regex href(R"re(href="([^"#]*)#([^"]+)")re");
    int references = 0;
    for (const auto& [name, recipe] : (*atlas)["sprites"].items()) {
        if (!recipe.contains("svg")) continue;
        const std::string file = recipe["svg"].get<std::string>();
        const std::string text = ReadAsset(file);
        ASSERT_FALSE(text.empty()) << name << ": " << file;
        for (std::sregex_iterator it(text.begin(), text.end(), href), end; it != end; ++it) {
            const std::string target = (*it)[1].str();
            const std::string folder = file.substr(0, file.rfind('/') + 1);
            const std::string targetText = target.empty() ? text : ReadAsset(folder + target);
            EXPECT_NE(targetText.find("id=\"" + (*it)[2].str() + "\""), std::string::npos)
                << file << " refers to " << (*it)[0].str();
            ++references;
        }
    }
    EXPECT_GT(references, 0) << "the skins reuse the default's shapes";
}

// A skin recolours the default's shapes (its SVG reuses the default file's groups), so a part's sprite
// covers the same pixels in every skin; a reference that no longer resolves draws less, or nothing.
TEST_F(RigContentTest, EverySkinDrawsItsPartsInTheDefaultShape) {
    auto rig = eng::Assets::LoadNow<eng::anim::Rig>("Art/rigs/Otter");
    ASSERT_NE(rig, nullptr) << FirstLogLine();
    int compared = 0;
    for (const eng::anim::RigPart& part : rig->Parts()) {
        if (part.skins.empty()) continue;
        SCOPED_TRACE(part.name);
        const eng::gfx::SpritePtr base = eng::gfx::FindSprite(rig->Atlas(), part.sprite);
        ASSERT_NE(base, nullptr) << part.sprite;
        const int baseCoverage = OpaquePixels(*base);
        EXPECT_GT(baseCoverage, base->source.w * base->source.h / 50) << part.sprite << " draws something";
        for (const eng::anim::RigSkinSprite& skin : part.skins) {
            const eng::gfx::SpritePtr sprite = eng::gfx::FindSprite(rig->Atlas(), skin.sprite);
            ASSERT_NE(sprite, nullptr) << skin.sprite;
            EXPECT_EQ(sprite->source.w, base->source.w) << skin.sprite;
            EXPECT_EQ(sprite->source.h, base->source.h) << skin.sprite;
            EXPECT_EQ(sprite->pivot, base->pivot) << skin.sprite;
            EXPECT_NEAR(OpaquePixels(*sprite), baseCoverage, baseCoverage / 100) << skin.sprite;
            ++compared;
        }
    }
    EXPECT_GT(compared, 0) << "the otter rig has skinned parts";
}

}  // namespace
