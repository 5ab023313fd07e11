#pragma once
// One sprite recipe of an atlas (see SpriteAtlas.h for the format) rasterised into straight-alpha RGBA
// pixels. Internal to gfx.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include "engine/core/Vec.h"
#include "engine/gfx/Sprite.h"

struct SDL_Surface;
typedef struct _cairo_surface cairo_surface_t;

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

// Source images decoded while one atlas is made, kept for its later sprites: an emoji drawn by several
// sprites is rendered from the font and converted once.
class RecipeSources {
  public:
    RecipeSources() = default;
    RecipeSources(const RecipeSources&) = delete;
    RecipeSources& operator=(const RecipeSources&) = delete;
    ~RecipeSources();

    cairo_surface_t* Emoji(std::string_view text) const;            // null when not kept yet
    void KeepEmoji(std::string_view text, cairo_surface_t* image);  // takes ownership

  private:
    std::map<std::string, cairo_surface_t*, std::less<>> emoji_;
};

// False with a reason (the missing file or font, the malformed key) and no pixels. `sources`, when given,
// keeps decoded images for the next sprites of the same atlas.
bool RasteriseRecipe(const nlohmann::json& recipe, const std::string& assetsRoot, float defaultPixelsPerUnit,
                     RecipeImage& out, std::string* error, RecipeSources* sources = nullptr);

}  // namespace eng::gfx
