/*
 * Turns an atlas's JSON recipes into sprites on packed texture pages, and finds those sprites by
 * name. Loading is a state machine held in making_: BeginRecipes copies the recipes into it, then
 * repeated MakeStep calls rasterise them one at a time, pack the images and upload the pages,
 * until one returns true. Sprites become findable at the packing step, not before. SpriteRef sits
 * on top: it parses a reference from JSON, resolves it through FindSprite and keeps the answer.
 */
#include "engine/gfx/SpriteAtlas.h"

#include <SDL.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include "engine/assets/Assets.h"
#include "engine/assets/Catalog.h"
#include "engine/assets/Fields.h"
#include "engine/assets/JsonPath.h"
#include "engine/core/Log.h"
#include "engine/gfx/AtlasPacker.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteRecipe.h"
#include "engine/gfx/Texture.h"

namespace eng::gfx {

void SpriteAtlas::Serialize(Fields& f) {
    // Read into a local copy, so a refused value leaves pixelsPerUnit_ as it was.
    double pixelsPerUnit = pixelsPerUnit_;
    f.Field("pixelsPerUnit", pixelsPerUnit);
    const nlohmann::json* sprites = f.Raw("sprites");
    if (!f.IsReading() || f.Failed()) return;
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(pixelsPerUnit >= kMinPixelsPerUnit && pixelsPerUnit <= kMaxPixelsPerUnit)) {
        JsonPath at(f.Path(), "pixelsPerUnit");
        eng::detail::Report(
            *f.Context(), at,
            fmt::format("{} is out of range {}..{}", pixelsPerUnit, kMinPixelsPerUnit, kMaxPixelsPerUnit));
        return;
    }
    // Must be set before any MakeStep, which passes it to RasteriseRecipe.
    pixelsPerUnit_ = static_cast<float>(pixelsPerUnit);
    // Without a "sprites" entry BeginRecipes is not reached, so sprites from an earlier load stay.
    if (!sprites) return;
    if (!sprites->is_object()) {
        JsonPath at(f.Path(), "sprites");
        eng::detail::Report(*f.Context(), at, "expected an object of sprite recipes by name");
        return;
    }
    const std::string& file = f.Context()->File();
    std::string root;
    if (const Catalog* catalog = Assets::GetCatalog())
        root = catalog->Root();
    else
        root = std::filesystem::path(file).parent_path().string();
    BeginRecipes(*sprites, file, root);
}

struct SpriteAtlas::Making {
    struct Built {
        std::string name;
        RecipeImage image;
    };
    nlohmann::json recipes;  // the "sprites" object, owned: the loader drops the file's tree
    // Iterators into recipes above, which must therefore not be changed or replaced while a load
    // runs.
    std::vector<nlohmann::json::const_iterator> order;
    size_t next = 0;
    std::string file;
    std::string assetsRoot;
    // Owns the rasterised surfaces until Pack has copied and freed them.
    std::vector<Built> built;
    RecipeSources sources;  // decoded emoji shared by the atlas's sprites
    bool packed = false;
    std::vector<std::shared_ptr<Texture>> pages;  // left to upload, one a step
    size_t uploaded = 0;

    // Frees the surfaces of a load dropped before packing; after Pack the list is empty.
    ~Making() {
        for (Built& b : built) SDL_FreeSurface(b.image.pixels);
    }
};

std::string SpriteAtlas::AddressSuffix() const {
    // Load errors name the entry as the field visitor does: file, JSON path and, when loaded by address,
    // the address.
    return Address().empty() ? std::string() : fmt::format(" (address '{}')", Address());
}

SpriteAtlas::SpriteAtlas() = default;
SpriteAtlas::~SpriteAtlas() = default;

void SpriteAtlas::LoadRecipes(const nlohmann::json& sprites, std::string_view file,
                              const std::string& assetsRoot) {
    // The blocking route: the same steps as a load spread over frames, run back to back.
    BeginRecipes(sprites, file, assetsRoot);
    while (!MakeStep()) {
    }
}

void SpriteAtlas::BeginRecipes(const nlohmann::json& sprites, std::string_view file,
                               const std::string& assetsRoot) {
    // Cleared before the input is checked, so a malformed object leaves an empty atlas rather than
    // the previous sprites.
    sprites_.clear();
    reportedMissing_.clear();
    making_.reset();
    if (!sprites.is_object()) {
        Log::Errorf("{}: /sprites: expected an object of sprite recipes by name{}", file, AddressSuffix());
        return;
    }
    making_ = std::make_unique<Making>();
    Making& m = *making_;
    m.recipes = sprites;
    // Taken from the copy, not from the argument, which may be gone by the next step.
    for (auto it = m.recipes.cbegin(); it != m.recipes.cend(); ++it) m.order.push_back(it);
    m.file = std::string(file);
    m.assetsRoot = assetsRoot;
    m.built.reserve(m.order.size());
}

// Does one unit of work and returns true when nothing is left. Three recipes filling two pages
// take six calls: three rasterise, the fourth packs, the fifth uploads page 0 and returns false,
// the sixth uploads page 1 and returns true. With no images at all, the packing call itself
// finishes the load.
bool SpriteAtlas::MakeStep() {
    if (!making_) return true;
    Making& m = *making_;
    if (m.next < m.order.size()) {
        // Advanced before rasterising, so a refused recipe is passed over instead of being tried
        // again.
        const auto it = m.order[m.next++];
        RecipeImage image;
        std::string error;
        if (RasteriseRecipe(it.value(), m.assetsRoot, pixelsPerUnit_, image, &error, &m.sources)) {
            m.built.push_back({it.key(), image});
        } else {
            // Refused alone: the rest of the atlas still loads and draws.
            const JsonPath root;
            const JsonPath spritesAt(root, "sprites");
            Log::Errorf("{}: {}: sprite '{}' refused: {}{}", m.file, JsonPath(spritesAt, it.key()).ToString(),
                        it.key(), error, AddressSuffix());
        }
        return false;
    }
    if (!m.packed) {
        Pack();
        m.packed = true;
        // Packing is a step of its own when there are pages; the uploads begin with the next call.
        if (!m.pages.empty()) return false;
    }
    if (m.uploaded < m.pages.size()) {
        // A page copied to the device now, not in the first frame that draws it. Without a renderer
        // (headless) the step does nothing but still takes its frame, so that a game plays the same
        // drawn or not; the page uploads when first drawn.
        Renderer* renderer = Renderer::Get();
        const std::shared_ptr<Texture>& page = m.pages[m.uploaded];
        if (page && renderer && renderer->IsOpen())
            page->Upload(renderer->Device(), Renderer::DeviceGeneration());
        if (++m.uploaded < m.pages.size()) return false;
    }
    // Releases the recipes, the decoded sources and this list's hold on the pages; each sprite
    // keeps its own page alive.
    making_.reset();
    return true;
}

// True once the recipes are used up and packing or uploading remains; false while rasterising and
// when no load is running.
bool SpriteAtlas::NextStepTakesAFrame() const {
    return making_ && making_->next >= making_->order.size();
}

void SpriteAtlas::Pack() {
    std::vector<Making::Built>& built = making_->built;
    if (built.empty()) return;
    // Same order as built, because places[i] below is matched to built[i].
    std::vector<std::pair<int, int>> sizes;
    for (const Making::Built& b : built) sizes.emplace_back(b.image.pixels->w, b.image.pixels->h);
    const PackResult packed = PackShelves(sizes);
    std::vector<std::shared_ptr<Texture>> pages;
    for (const PackResult::Page& page : packed.pages) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, page.width, page.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface) SDL_FillRect(surface, nullptr, 0);
        // Pushed even if null, so that place.page still indexes the right page.
        pages.push_back(Texture::FromSurface(surface));
    }
    making_->pages = pages;
    for (size_t i = 0; i < built.size(); ++i) {
        Making::Built& b = built[i];
        const PackedRect& place = packed.places[i];
        const std::shared_ptr<Texture>& page = pages[place.page];
        // Sprites on a page that could not be made are left out, and Find reports them as missing.
        if (page) {
            // Copies colour and alpha unchanged. Blending onto the transparent page would multiply
            // colour by alpha: red 200 at alpha 128 would be stored as about 100, then darkened
            // again when drawn.
            SDL_SetSurfaceBlendMode(b.image.pixels, SDL_BLENDMODE_NONE);
            SDL_Rect dst{place.x, place.y, b.image.pixels->w, b.image.pixels->h};
            SDL_BlitSurface(b.image.pixels, nullptr, page->Surface(), &dst);
            auto sprite = std::make_shared<Sprite>();
            sprite->name = b.name;
            sprite->texture = page;
            // Uses place rather than dst, since SDL_BlitSurface may overwrite dst with the clipped
            // rectangle.
            sprite->source = {place.x, place.y, b.image.pixels->w, b.image.pixels->h};
            sprite->pivot = b.image.pivot;
            sprite->pixelsPerUnit = b.image.pixelsPerUnit;
            sprite->border = b.image.border;
            sprites_.emplace(b.name, std::move(sprite));
        }
        SDL_FreeSurface(b.image.pixels);
        b.image.pixels = nullptr;
    }
    built.clear();
}

// Returns null for an unknown name and warns once per name, until BeginRecipes clears the record.
SpritePtr SpriteAtlas::Find(std::string_view name) const {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    if (reportedMissing_.emplace(std::string(name), true).second)
        Log::Warningf("gfx: atlas '{}' has no sprite '{}'", Address(), name);
    return nullptr;
}

bool SpriteAtlas::Contains(std::string_view name) const {
    return sprites_.find(name) != sprites_.end();
}

SpritePtr FindSprite(std::string_view atlasAddress, std::string_view name) {
    static std::set<std::string, std::less<>> reported;
    const Catalog* catalog = Assets::GetCatalog();
    if (!catalog || !catalog->Contains(atlasAddress)) {
        // One warning per atlas and sprite pair, since callers may ask repeatedly.
        std::string key = std::string(atlasAddress) + "#" + std::string(name);
        if (reported.insert(key).second)
            Log::Warningf("gfx: sprite '{}': no atlas at address '{}'", name, atlasAddress);
        return nullptr;
    }
    std::shared_ptr<SpriteAtlas> atlas = Assets::LoadNow<SpriteAtlas>(atlasAddress);
    if (!atlas) return nullptr;  // the loader logged why
    SpritePtr sprite = atlas->Find(name);
    // Keep the atlas alive with the sprite: the loader may release it while sprites are drawn.
    if (!sprite) return nullptr;
    // The aliasing constructor: the pointer addresses the sprite but shares ownership of the
    // atlas.
    return SpritePtr(std::shared_ptr<const void>(atlas), sprite.get());
}

// Looks up once and remembers failure as well: after a null result, later calls return null
// without another search until Set is called.
const SpritePtr& SpriteRef::Get() const {
    if (!resolved_) {
        resolved_ = true;
        cached_ = (atlas.empty() || name.empty()) ? nullptr : FindSprite(atlas, name);
    }
    return cached_;
}

void SpriteRef::Set(std::string atlasAddress, std::string spriteName) {
    atlas = std::move(atlasAddress);
    name = std::move(spriteName);
    // Without this reset Get would go on returning the sprite of the old names.
    cached_.reset();
    resolved_ = false;
}

bool FieldFromJson(const nlohmann::json& value, SpriteRef& out, std::string* error) {
    if (value.is_null()) {
        out.Clear();
        return true;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.empty()) {
            out.Clear();
            return true;
        }
        // Splits at the last '#', so "ui#icons#play" means sprite "play" in atlas "ui#icons".
        // "#play" and "ui#" are refused because one side is empty.
        const size_t hash = text.rfind('#');
        if (hash == std::string::npos || hash == 0 || hash + 1 == text.size()) {
            if (error) *error = "a sprite is \"AtlasAddress#SpriteName\"";
            return false;
        }
        out.Set(text.substr(0, hash), text.substr(hash + 1));
        // The result is ignored: a reference to a missing sprite still parses, and Get then yields
        // null.
        out.Get();  // resolved while loading: the atlas is rasterised now, not in the first frame drawing it
        return true;
    }
    if (value.is_object()) {
        auto atlas = value.find("atlas");
        auto name = value.find("name");
        // The size test refuses extra keys. Unlike the string form, empty strings pass here and
        // resolve to null without a lookup.
        if (value.size() != 2 || atlas == value.end() || name == value.end() || !atlas->is_string() ||
            !name->is_string()) {
            if (error) *error = "a sprite is {\"atlas\": address, \"name\": sprite name}";
            return false;
        }
        out.Set(atlas->get<std::string>(), name->get<std::string>());
        out.Get();
        return true;
    }
    if (error) *error = "a sprite is \"AtlasAddress#SpriteName\" or {\"atlas\": .., \"name\": ..}";
    return false;
}

void RegisterGfxSettings() {
    RegisterSettings<SpriteAtlas>("SpriteAtlas");
}

}  // namespace eng::gfx
