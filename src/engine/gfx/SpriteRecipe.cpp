/*
 * Paints one JSON recipe onto a cairo canvas and converts the result to an SDL surface.
 * RasteriseRecipe checks the sprite-level keys, strips them and passes the rest to PaintLayer,
 * which picks the emoji, SVG, shape or compose painter; compose calls PaintLayer again for its own
 * layers with a smaller or shifted box. Failures travel back as false plus a reason, and outer
 * levels put their position in front of it. Pixels change form twice: SDL glyphs are premultiplied
 * for cairo, and the finished canvas is turned back to straight alpha.
 */
#include "engine/gfx/SpriteRecipe.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <numbers>
#include "engine/core/Utf8.h"
#include "engine/gfx/FontFaces.h"
#include "engine/gfx/Fonts.h"
#include "engine/gfx/RichText.h"

namespace eng::gfx {

namespace {

using nlohmann::json;

// The area a layer paints into: the whole canvas for the sprite itself, a scaled and shifted part
// of it for a compose layer. It may reach past the canvas, where cairo clips the drawing.
struct Box {
    double x, y, w, h;  // cairo pixels, y down
};

// A missing key succeeds and leaves `out` alone, so the caller sets the default beforehand; only a
// value of the wrong type fails. ReadPair and ReadColor follow the same rule.
bool ReadNumber(const json& recipe, const char* key, double& out, std::string* error) {
    auto it = recipe.find(key);
    if (it == recipe.end()) return true;
    if (!it->is_number()) {
        if (error) *error = std::string("'") + key + "' must be a number";
        return false;
    }
    out = it->get<double>();
    return true;
}

// Both numbers are checked before either is stored, so a failure leaves the defaults whole.
bool ReadPair(const json& recipe, const char* key, double& a, double& b, std::string* error) {
    auto it = recipe.find(key);
    if (it == recipe.end()) return true;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        if (error) *error = std::string("'") + key + "' must be [x, y]";
        return false;
    }
    a = (*it)[0].get<double>();
    b = (*it)[1].get<double>();
    return true;
}

bool ReadColor(const json& recipe, const char* key, Color& out, std::string* error) {
    auto it = recipe.find(key);
    if (it == recipe.end()) return true;
    // A value that isn't a string becomes nullopt and so meets the same error as text that doesn't
    // parse.
    std::optional<Color> c = it->is_string() ? ParseColorText(it->get<std::string>()) : std::nullopt;
    if (!c) {
        if (error) *error = std::string("'") + key + "' must be \"#RRGGBB\" or \"#RRGGBBAA\"";
        return false;
    }
    out = *c;
    return true;
}

// Refusing unknown keys turns a misspelt optional key into an error instead of a silently used
// default. Only the first one found is reported.
bool CheckKeys(const json& recipe, std::initializer_list<std::string_view> allowed, std::string* error) {
    for (auto it = recipe.begin(); it != recipe.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
            if (error) *error = "unknown key '" + it.key() + "'";
            return false;
        }
    }
    return true;
}

void SetSource(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Adds the outline to cairo's current path and paints nothing, so the caller can either fill or
// stroke it.
void ShapePath(cairo_t* cr, std::string_view shape, const Box& b, double radius) {
    if (shape == "circle") {
        // A unit circle under a stretched transform gives the ellipse. The transform is restored
        // before the caller strokes, otherwise the pen would be stretched too and the outline
        // would vary in width.
        cairo_save(cr);
        cairo_translate(cr, b.x + b.w / 2, b.y + b.h / 2);
        cairo_scale(cr, b.w / 2, b.h / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(cr);
        return;
    }
    if (shape == "roundrect" && radius > 0) {
        // The radius stops at half the shorter side, so opposite corners can't overlap: a radius
        // of 60 on 160 x 96 becomes 48.
        const double r = std::min({radius, b.w / 2, b.h / 2});
        const double pi = std::numbers::pi;
        // A new sub-path keeps cairo from drawing a line from the current point to the first arc.
        // The arcs then run clockwise on screen from the top right corner, and cairo joins them
        // with the straight sides.
        cairo_new_sub_path(cr);
        cairo_arc(cr, b.x + b.w - r, b.y + r, r, -pi / 2, 0);
        cairo_arc(cr, b.x + b.w - r, b.y + b.h - r, r, 0, pi / 2);
        cairo_arc(cr, b.x + r, b.y + b.h - r, r, pi / 2, pi);
        cairo_arc(cr, b.x + r, b.y + r, r, pi, 3 * pi / 2);
        cairo_close_path(cr);
        return;
    }
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
}

bool PaintShape(cairo_t* cr, const json& recipe, const Box& b, std::string* error) {
    const json& shapeValue = recipe["shape"];
    std::string shape = shapeValue.is_string() ? shapeValue.get<std::string>() : "";
    if (shape != "rect" && shape != "roundrect" && shape != "circle") {
        if (error) *error = "'shape' must be \"rect\", \"roundrect\" or \"circle\"";
        return false;
    }
    Color fill = Color::White(), outline = Color::Black();
    double radius = 0, outlineWidth = 0;
    if (!ReadColor(recipe, "color", fill, error) || !ReadColor(recipe, "outline", outline, error) ||
        !ReadNumber(recipe, "radius", radius, error) ||
        !ReadNumber(recipe, "outlineWidth", outlineWidth, error))
        return false;
    // An outline colour without a positive width gets 2 px. The other way round, a width without a
    // colour draws a black outline.
    if (recipe.contains("outline") && outlineWidth <= 0) outlineWidth = 2;
    ShapePath(cr, shape, b, radius);
    // cairo_fill consumes the path, which is why the outline has to build its own below.
    SetSource(cr, fill);
    cairo_fill(cr);
    if (outlineWidth > 0) {
        // Stroke inside the shape so that it never spills past the sprite's edge.
        const double inset = outlineWidth / 2;
        // A stroke lies half on each side of its path. For 160 x 96 with a width of 4, the path
        // moves in by 2 to 156 x 92, so the stroke covers the outer 4 px; a radius of 24 becomes
        // 22, which keeps the outer edge of the stroke at 24.
        Box inner{b.x + inset, b.y + inset, std::max(0.0, b.w - outlineWidth),
                  std::max(0.0, b.h - outlineWidth)};
        ShapePath(cr, shape, inner, std::max(0.0, radius - inset));
        SetSource(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_stroke(cr);
    }
    return true;
}

// Passed unchanged through the nested layers. It holds a reference to the root string, so it must
// not outlive the call that made it.
struct PaintContext {
    const std::string& root;  // SVG paths are relative to it
    RecipeSources* sources;   // may be null: nothing is kept between sprites
};

// An SDL surface (any format) as a premultiplied cairo image.
cairo_surface_t* ToCairo(SDL_Surface* source) {
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, so the loop can index them
    // directly. The converted copy is freed here, while `source` stays the caller's.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rgba->w, rgba->h);
    // Cairo requires a flush before its pixels are touched directly and cairo_surface_mark_dirty
    // afterwards, or it may work from stale data.
    cairo_surface_flush(image);
    uint8_t* dst = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* s = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        auto* d = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * stride);
        for (int x = 0; x < rgba->w; ++x) {
            // Cairo's ARGB32 is one 32-bit word with alpha in the top byte and colours already
            // multiplied by it: red 200 at alpha 128 is stored as 200 * 128 / 255 = 100.
            const uint32_t r = s[x * 4], g = s[x * 4 + 1], b = s[x * 4 + 2], a = s[x * 4 + 3];
            // Most pixels are clear or opaque: both skip the divisions and give the same result.
            if (a == 0)
                d[x] = 0;
            else if (a == 255)
                d[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
            else
                d[x] = (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    cairo_surface_mark_dirty(image);
    return image;
}

// Draws `image` centred in the box, scaled to fit while keeping its aspect.
void PaintFitted(cairo_t* cr, cairo_surface_t* image, const Box& b) {
    const double w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    if (w <= 0 || h <= 0) return;
    // The smaller ratio wins, so the whole image fits. A 100 x 50 image in an 80 x 80 box gets k =
    // 0.8, is drawn at 80 x 40 and starts 20 px below the top of the box.
    const double k = std::min(b.w / w, b.h / h);
    cairo_save(cr);
    cairo_translate(cr, b.x + (b.w - w * k) / 2, b.y + (b.h - h * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The emoji's glyph at the font's native size as a cairo image; null with a reason.
cairo_surface_t* RenderEmoji(const std::string& text, std::string* error) {
    TTF_Font* font = OpenFace(FontFace::Emoji, kEmojiNativeSize);
    if (!font) {
        // The loader is asked for its reason only once opening has failed; if it gives none, the
        // message names the package to install.
        std::string why;
        Fonts::EnsureLoaded(&why);
        if (error)
            *error = "emoji '" + text + "' needs the colour emoji font: " +
                     (why.empty() ? "install the Debian package " + Fonts::Families().emojiPackage : why);
        return nullptr;
    }
    // Only the first code point is tested, so an emoji made of several passes when the font has a
    // glyph for its first one.
    size_t pos = 0;
    const char32_t first = utf8::Next(text, pos);
    if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(first))) {
        if (error) *error = "the emoji font has no glyph for '" + text + "'";
        return nullptr;
    }
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyph) {
        if (error) *error = "emoji '" + text + "' did not render: " + TTF_GetError();
        return nullptr;
    }
    cairo_surface_t* image = ToCairo(glyph);
    SDL_FreeSurface(glyph);
    if (!image && error) *error = "emoji '" + text + "' could not be converted";
    return image;
}

bool PaintEmoji(cairo_t* cr, const json& recipe, const Box& b, RecipeSources* sources, std::string* error) {
    const json& value = recipe["emoji"];
    if (!value.is_string() || value.get<std::string>().empty()) {
        if (error) *error = "'emoji' must be a non-empty string";
        return false;
    }
    const std::string& text = value.get_ref<const std::string&>();
    // With `sources` the image belongs to the cache and must not be destroyed here; without it
    // this function owns the image and destroys it after painting.
    cairo_surface_t* image = sources ? sources->Emoji(text) : nullptr;
    if (!image) {
        image = RenderEmoji(text, error);
        if (!image) return false;
        if (sources) sources->KeepEmoji(text, image);
    }
    PaintFitted(cr, image, b);
    if (!sources) cairo_surface_destroy(image);
    return true;
}

bool PaintSvg(cairo_t* cr, const json& recipe, const Box& b, const std::string& root, std::string* error) {
    const json& value = recipe["svg"];
    // Ruling out empty text here is also what makes svg.front() valid below.
    if (!value.is_string() || value.get<std::string>().empty()) {
        if (error) *error = "'svg' must be a file path or SVG text";
        return false;
    }
    const std::string svg = value.get<std::string>();
    GError* gerror = nullptr;
    RsvgHandle* handle = nullptr;
    if (svg.front() == '<') {
        handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
    } else {
        const std::filesystem::path path = std::filesystem::path(root) / svg;
        std::error_code ec;
        // The error_code overload reports failure as false instead of throwing, and testing first
        // lets the message show the full path that was tried.
        if (!std::filesystem::is_regular_file(path, ec)) {
            if (error) *error = "SVG file '" + svg + "' not found (looked for " + path.string() + ")";
            return false;
        }
        handle = rsvg_handle_new_from_file(path.c_str(), &gerror);
    }
    if (!handle) {
        if (error)
            *error = "SVG '" + (svg.front() == '<' ? std::string("(inline)") : svg) +
                     "' is not readable: " + (gerror ? gerror->message : "unknown error");
        if (gerror) g_error_free(gerror);
        return false;
    }
    // librsvg scales the document to fit this viewport and keeps its aspect ratio, much as
    // PaintFitted does for emoji.
    RsvgRectangle viewport{b.x, b.y, b.w, b.h};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    if (!ok) {
        if (error)
            *error = "SVG '" + svg.substr(0, 60) +
                     "' did not render: " + (gerror ? gerror->message : "unknown error");
        if (gerror) g_error_free(gerror);
    }
    g_object_unref(handle);
    return ok;
}

// Declared ahead because PaintLayer and PaintCompose call each other.
bool PaintLayer(cairo_t* cr, const json& layer, const Box& b, const PaintContext& ctx, int depth,
                std::string* error);

bool PaintCompose(cairo_t* cr, const json& recipe, const Box& b, const PaintContext& ctx, int depth,
                  std::string* error) {
    // The sprite's own compose has depth 0 and each nested one adds 1, so five levels pass and the
    // sixth is refused. This bounds the recursion.
    if (depth > 4) {
        if (error) *error = "compose nests too deep";
        return false;
    }
    // The background is painted first so that it lies beneath the layers. Its key list leaves out
    // scale and offset, so it always takes the full box.
    if (auto bg = recipe.find("background"); bg != recipe.end()) {
        if (!bg->is_object() || !bg->contains("shape")) {
            if (error)
                *error = "'background' must be a shape, e.g. {\"shape\": \"circle\", \"color\": \"#FFFFFF\"}";
            return false;
        }
        if (!CheckKeys(*bg, {"shape", "color", "radius", "outline", "outlineWidth"}, error)) {
            if (error) *error = "background: " + *error;
            return false;
        }
        if (!PaintShape(cr, *bg, b, error)) return false;
    }
    const json& layers = recipe["compose"];
    if (!layers.is_array()) {
        if (error) *error = "'compose' must be a list of layers";
        return false;
    }
    for (size_t i = 0; i < layers.size(); ++i) {
        const json& layer = layers[i];
        // An empty `why` is the sign of success here, and PaintLayer's result is not looked at.
        // Every painter that fails must therefore set a reason, or the layer would be dropped
        // without an error.
        std::string why;
        if (!layer.is_object()) {
            why = "must be an object";
        } else {
            double scale = 1, ox = 0, oy = 0;
            if (ReadNumber(layer, "scale", scale, &why) && ReadPair(layer, "offset", ox, oy, &why)) {
                // The layer shrinks around the centre of the box, then moves; y is subtracted
                // because offsets count upwards and cairo downwards. In a 96 x 96 box, scale 0.3
                // and offset [20, 20] give 28.8 x 28.8 at x = 33.6 + 20 = 53.6 and y = 33.6 - 20 =
                // 13.6.
                const Box inner{b.x + (b.w - b.w * scale) / 2 + ox, b.y + (b.h - b.h * scale) / 2 - oy,
                                b.w * scale, b.h * scale};
                PaintLayer(cr, layer, inner, ctx, depth + 1, &why);
            }
        }
        // Nested failures build up a trail such as "layer 1: layer 0: ...". Layers painted before
        // the failure stay on the canvas, which RasteriseRecipe then throws away.
        if (!why.empty()) {
            if (error) *error = "layer " + std::to_string(i) + ": " + why;
            return false;
        }
    }
    return true;
}

bool PaintLayer(cairo_t* cr, const json& layer, const Box& b, const PaintContext& ctx, int depth,
                std::string* error) {
    // One key list serves all four kinds, so a key that belongs to another kind, such as a radius
    // on an emoji, is accepted and has no effect.
    if (!CheckKeys(layer,
                   {"emoji", "svg", "shape", "compose", "background", "color", "radius", "outline",
                    "outlineWidth", "scale", "offset"},
                   error))
        return false;
    // Each contains() counts as 0 or 1, so the sum tells both none and several apart from exactly
    // one.
    const int kinds =
        layer.contains("emoji") + layer.contains("svg") + layer.contains("shape") + layer.contains("compose");
    if (kinds != 1) {
        if (error) *error = "needs exactly one of emoji, svg, shape, compose";
        return false;
    }
    if (layer.contains("emoji")) return PaintEmoji(cr, layer, b, ctx.sources, error);
    if (layer.contains("svg")) return PaintSvg(cr, layer, b, ctx.root, error);
    if (layer.contains("shape")) return PaintShape(cr, layer, b, error);
    return PaintCompose(cr, layer, b, ctx, depth, error);
}

// Cairo's premultiplied ARGB into a straight-alpha RGBA32 SDL surface.
SDL_Surface* FromCairo(cairo_surface_t* image) {
    cairo_surface_flush(image);
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const uint8_t* src = cairo_image_surface_get_data(image);
    // The canvas is left to the caller in either case, and a null result is reported there as a
    // lack of memory.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    SDL_LockSurface(out);
    for (int y = 0; y < h; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * stride);
        uint8_t* d = static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y) * out->pitch;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = s[x];
            const uint32_t a = p >> 24;
            // Clear and opaque pixels, most of a sprite, need no division (the results are the same).
            if (a == 0) {
                std::memset(d + x * 4, 0, 4);
                continue;
            }
            if (a == 255) {
                d[x * 4 + 0] = static_cast<uint8_t>(p >> 16);
                d[x * 4 + 1] = static_cast<uint8_t>(p >> 8);
                d[x * 4 + 2] = static_cast<uint8_t>(p);
                d[x * 4 + 3] = 255;
                continue;
            }
            // Adding a / 2 rounds to nearest: a stored 100 at alpha 128 gives (25500 + 64) / 128 =
            // 199. The original 200 can come back one lower because ToCairo rounds down.
            auto unpremultiply = [a](uint32_t c) {
                return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a);
            };
            d[x * 4 + 0] = static_cast<uint8_t>(unpremultiply((p >> 16) & 0xFF));
            d[x * 4 + 1] = static_cast<uint8_t>(unpremultiply((p >> 8) & 0xFF));
            d[x * 4 + 2] = static_cast<uint8_t>(unpremultiply(p & 0xFF));
            d[x * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
    SDL_UnlockSurface(out);
    return out;
}

}  // namespace

// Frees every image handed to KeepEmoji, so pointers obtained from Emoji end with this object.
RecipeSources::~RecipeSources() {
    for (auto& [text, image] : emoji_) cairo_surface_destroy(image);
}

// The result is borrowed and must not be destroyed by the caller. The map's transparent comparison
// finds the text without building a std::string.
cairo_surface_t* RecipeSources::Emoji(std::string_view text) const {
    auto it = emoji_.find(text);
    return it == emoji_.end() ? nullptr : it->second;
}

// Call it only for text that isn't kept yet, as PaintEmoji does after a failed lookup: emplace
// leaves an existing entry in place, and the new image would then have no owner.
void RecipeSources::KeepEmoji(std::string_view text, cairo_surface_t* image) {
    emoji_.emplace(std::string(text), image);
}

// Everything at sprite level is checked before a canvas is allocated. Scale and offset are refused
// here although PaintLayer knows them, because they only make sense relative to an enclosing box.
// Pivot, border and pixelsPerUnit are written to `out` only once the pixels exist.
bool RasteriseRecipe(const json& recipe, const std::string& root, float defaultPpu, RecipeImage& out,
                     std::string* error, RecipeSources* sources) {
    if (!recipe.is_object()) {
        if (error) *error = "a recipe must be an object";
        return false;
    }
    // Layer keys are checked again by PaintLayer; here only the sprite-level ones are added.
    if (!CheckKeys(recipe,
                   {"emoji", "svg", "shape", "compose", "background", "color", "radius", "outline",
                    "outlineWidth", "size", "pivot", "border", "pixelsPerUnit"},
                   error))
        return false;
    double w = 0, h = 0, px = 0.5, py = 0.5, ppu = defaultPpu;
    if (!recipe.contains("size")) {
        if (error) *error = "'size' [w, h] in pixels is required";
        return false;
    }
    if (!ReadPair(recipe, "size", w, h, error) || !ReadPair(recipe, "pivot", px, py, error) ||
        !ReadNumber(recipe, "pixelsPerUnit", ppu, error))
        return false;
    if (w < 1 || h < 1 || w > 4096 || h > 4096) {
        if (error) *error = "'size' must be between 1 and 4096 pixels each way";
        return false;
    }
    // Written as a negated range so that NaN is refused as well. The atlas's default goes through
    // the same test when the recipe has no value of its own.
    if (!(ppu >= kMinPixelsPerUnit && ppu <= kMaxPixelsPerUnit)) {
        if (error)
            *error = fmt::format("'pixelsPerUnit' {} is out of range {}..{}", ppu, kMinPixelsPerUnit,
                                 kMaxPixelsPerUnit);
        return false;
    }
    Border border;
    if (auto it = recipe.find("border"); it != recipe.end()) {
        if (!it->is_array() || it->size() != 4 || !std::all_of(it->begin(), it->end(), [](const json& v) {
                return v.is_number() && v.get<double>() >= 0;
            })) {
            if (error) *error = "'border' must be [left, bottom, right, top] in pixels";
            return false;
        }
        border = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
        // Borders may meet but not overlap: 48 + 48 fits a width of 96 and leaves no middle.
        if (border.left + border.right > w || border.bottom + border.top > h) {
            if (error) *error = "'border' is larger than the sprite";
            return false;
        }
    }
    // The recipe is const, so a copy loses the sprite-level keys, which PaintLayer's own key check
    // would otherwise refuse.
    json layer = recipe;
    for (const char* key : {"size", "pivot", "border", "pixelsPerUnit"}) layer.erase(key);

    // Fractional sizes round to the nearest pixel, 95.5 to 96, and the painting box uses the
    // rounded size so that it matches the canvas exactly.
    const int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
    cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
    cairo_t* cr = cairo_create(canvas);
    const bool ok = PaintLayer(cr, layer, Box{0, 0, static_cast<double>(iw), static_cast<double>(ih)},
                               PaintContext{root, sources}, 0, error);
    // The context goes first, then the pixels are copied out, then the canvas is released. This
    // comes before the returns below, so a failed paint frees both too.
    cairo_destroy(cr);
    if (ok) out.pixels = FromCairo(canvas);
    cairo_surface_destroy(canvas);
    if (!ok) return false;
    if (!out.pixels) {
        if (error) *error = "no memory for the sprite's pixels";
        return false;
    }
    out.pivot = {static_cast<float>(px), static_cast<float>(py)};
    out.border = border;
    out.pixelsPerUnit = static_cast<float>(ppu);
    return true;
}

}  // namespace eng::gfx
