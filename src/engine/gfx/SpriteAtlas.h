#pragma once
// Sprite atlases: settings assets (assets/Art/*.json, type "SpriteAtlas") whose sprites are recipes
// rasterised once when the atlas loads:
//     {"type": "SpriteAtlas", "pixelsPerUnit": 100,
//      "sprites": {
//        "Fish":   {"emoji": "🐟", "size": [128, 128]},
//        "Panel":  {"svg": "Art/svg/panel.svg", "size": [96, 96], "border": [32, 32, 32, 32]},
//        "Badge":  {"svg": "<svg xmlns=...>...</svg>", "size": [64, 64]},
//        "Dot":    {"shape": "circle", "color": "#FFCC00", "size": [32, 32]},
//        "Button": {"shape": "roundrect", "color": "#3A7BD5", "radius": 24, "size": [160, 96],
//                   "border": [28, 28, 28, 28], "outline": "#1D4E8F", "outlineWidth": 4},
//        "Coin":   {"compose": [{"emoji": "🪙", "scale": 0.8}, {"shape": "circle", "color": "#FFFFFF40",
//                                 "scale": 0.3, "offset": [20, 20]}],
//                   "background": {"shape": "circle", "color": "#F2C94C"}, "size": [96, 96],
//                   "pivot": [0.5, 0]}}}
// Recipe keys: exactly one of emoji / svg / shape / compose; size [w, h] in pixels (required except for a
// layer); pivot [x, y] 0..1 from the bottom-left (default centre); border [left, bottom, right, top] in
// pixels (9-slice); pixelsPerUnit 1..10000 (default: the atlas's, itself 1..10000, default 100). Shapes:
// rect, roundrect (radius px), circle (an ellipse filling the size), with optional outline colour and
// outlineWidth px. SVG paths are relative to the assets folder; text starting with '<' is inline SVG. A
// compose layer is any recipe without size/pivot/border, plus scale (fraction of the sprite, default 1)
// and offset [x, y] px (y up).
//
// A recipe that is malformed or names something missing (an SVG file, the emoji font) is refused: one
// error line names the atlas file and the entry's JSON path ("Art/UI.json: /sprites/Panel: ..."), and the
// rest of the atlas loads without it.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include "engine/assets/SettingsAsset.h"
#include "engine/gfx/Sprite.h"

namespace eng::gfx {

class SpriteAtlas : public SettingsAsset {
  public:
    // One step rasterises one sprite, the last packs the pages: a queued load can spread a big atlas
    // over frames instead of stalling one.
    static constexpr bool kMadeInSteps = true;

    SpriteAtlas();
    ~SpriteAtlas() override;
    void Serialize(Fields& fields) override;
    bool MakeStep() override;
    bool NextStepTakesAFrame() const override;  // packing the pages, and each page's upload

    // The sprite called `name`, or null (logged once per atlas and name).
    SpritePtr Find(std::string_view name) const;
    bool Contains(std::string_view name) const;
    size_t Size() const { return sprites_.size(); }
    float PixelsPerUnit() const { return pixelsPerUnit_; }

    // Builds an atlas from a recipe object without the asset loader (tools, tests). `file` names it in
    // errors; relative SVG paths resolve against `assetsRoot`.
    void LoadRecipes(const nlohmann::json& sprites, std::string_view file, const std::string& assetsRoot);

  private:
    struct Making;
    // Reads the recipes and leaves their rasterising to MakeStep.
    void BeginRecipes(const nlohmann::json& sprites, std::string_view file, const std::string& assetsRoot);
    void Pack();
    std::string AddressSuffix() const;  // " (address '...')" for error lines, or empty

    std::unique_ptr<Making> making_;  // while steps are left
    float pixelsPerUnit_ = 100.f;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
    mutable std::map<std::string, bool, std::less<>> reportedMissing_;
};

// The sprite `name` of the atlas at `atlasAddress` (loaded on first use and then held by the loader);
// null when either is missing (logged once).
SpritePtr FindSprite(std::string_view atlasAddress, std::string_view name);

// A sprite named in a template or settings field, resolved when the field is read (so that its atlas is
// rasterised while the template or scene loads, never in the first frame that draws it) and, when set
// from code, on first use:
//     "sprite": "Art/Items#Fish"      or      "sprite": {"atlas": "Art/Items", "name": "Fish"}
// "" or null is no sprite.
struct SpriteRef {
    std::string atlas;  // atlas address
    std::string name;   // sprite name inside it

    bool IsEmpty() const { return atlas.empty() && name.empty(); }
    // Null when empty or missing; resolves (and caches) on first call, and again after Set.
    const SpritePtr& Get() const;
    void Set(std::string atlasAddress, std::string spriteName);
    void Clear() { Set({}, {}); }

  private:
    mutable SpritePtr cached_;
    mutable bool resolved_ = false;
};

bool FieldFromJson(const nlohmann::json& value, SpriteRef& out, std::string* error);

// Registers SpriteAtlas with the settings registry (called from the gfx components' registration).
void RegisterGfxSettings();

}  // namespace eng::gfx
