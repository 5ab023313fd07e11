#pragma once
// One sprite recipe of an atlas (see SpriteAtlas.h for the format) rasterised into straight-alpha RGBA
// pixels. Internal to gfx.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include "engine/core/Vec.h"
#include "engine/gfx/Sprite.h"

struct SDL_Surface;

namespace eng::gfx {

// Pixels per world unit, of an atlas and of one sprite: a sprite of 1..4096 pixels stays between a tenth
// of a pixel and thousands of world units across.
inline constexpr double kMinPixelsPerUnit = 1;
inline constexpr double kMaxPixelsPerUnit = 10000;

struct RecipeImage {
    SDL_Surface* pixels = nullptr;  // RGBA32, owned by the caller once returned
    Vec2 pivot{0.5f, 0.5f};
    Border border;
    float pixelsPerUnit = 100.f;
};

// False with a reason (the missing file or font, the malformed key) and no pixels.
bool RasteriseRecipe(const nlohmann::json& recipe, const std::string& assetsRoot, float defaultPixelsPerUnit,
                     RecipeImage& out, std::string* error);

}  // namespace eng::gfx
