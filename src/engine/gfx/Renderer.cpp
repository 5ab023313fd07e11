/*
 * Collects draw submissions during a frame, sorts them and issues them to one SDL renderer, on a
 * window or an offscreen surface. The Submit methods append items to building_; OnRender asks the
 * draw sources and then the components for theirs, sorts, draws and presents, and swaps the list
 * into lastFrame_, from which ReadFrame redraws for screenshots. DrawFrame draws suitable
 * axis-aligned quads as rectangles and batches other geometry by texture and clip. Submissions
 * have y up, SDL has y down. Drawing needs a successful Open, and one renderer can be open at a
 * time.
 */
#include "engine/gfx/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include "engine/core/Log.h"
#include "engine/gfx/AxisQuad.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Renderables.h"
#include "engine/gfx/SoftwareDraw.h"
#include "engine/gfx/SpriteGeometry.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/TextLayout.h"
#include "engine/gfx/Texture.h"

namespace eng::gfx {

namespace {

Renderer* g_current = nullptr;
// Counts openings and is not reset by Close, so a reopened device gets a new number: the first
// Open gives 1, Close sets the live value to 0, the next Open gives 2. A texture uploaded under
// generation 1 can thus be told from a current one.
uint32_t g_generationCounter = 0;
uint32_t g_liveGeneration = 0;  // 0 while no device is open

// Clamps first, so a colour above 1 gives 255 instead of wrapping; 0.5 becomes 127.5 and rounds to
// 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// The square root of the determinant's size, a mean scale that rotation and mirroring leave alone.
// A scale of 2 by 8 gives 4.
float ScaleOf(const Affine2& m) {
    return std::sqrt(std::abs(m.a * m.d - m.b * m.c));
}

}  // namespace

// Batches consecutive items that share a texture and clip into one SDL_RenderGeometry call.
struct FrameScratch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

Renderer::Renderer()
    : building_(std::make_unique<DrawList>()),
      lastFrame_(std::make_unique<DrawList>()),
      softwareDraw_(std::make_unique<SoftwareDraw>()) {}

Renderer::~Renderer() {
    Close();
}

Renderer* Renderer::Get() {
    return g_current;
}

uint32_t Renderer::DeviceGeneration() {
    return g_liveGeneration;
}

// The first three checks come before any state changes, so a refused second Open leaves the open
// renderer as it was. With a window, Software goes straight to SDL's software renderer,
// Accelerated fails if no accelerated one can be made, and any other backend falls back to
// software. Without a window the target is an RGBA surface of at least 1x1.
bool Renderer::Open(const Options& options, std::string* error) {
    if (device_) {
        if (error) *error = "the renderer is already open";
        return false;
    }
    if (g_current) {
        if (error) *error = "another renderer is already open";
        return false;
    }
    if (options.logicalWidth <= 0 || options.logicalHeight <= 0) {
        if (error) *error = "the logical view size must be positive";
        return false;
    }
    options_ = options;
    if (options.window) {
        if (options.backend != Backend::Software) {
            Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
            device_ = SDL_CreateRenderer(options.window, -1, flags);
            if (!device_ && options.backend == Backend::Accelerated) {
                if (error) *error = std::string("no accelerated renderer: ") + SDL_GetError();
                return false;
            }
        }
        if (!device_) device_ = SDL_CreateRenderer(options.window, -1, SDL_RENDERER_SOFTWARE);
        if (!device_) {
            if (error) *error = std::string("no renderer for the window: ") + SDL_GetError();
            return false;
        }
    } else {
        if (options.backend == Backend::Accelerated) {
            if (error) *error = "an accelerated renderer needs a window";
            return false;
        }
        offscreen_ =
            SDL_CreateRGBSurfaceWithFormat(0, std::max(1, options.offscreenWidth),
                                           std::max(1, options.offscreenHeight), 32, SDL_PIXELFORMAT_RGBA32);
        if (offscreen_) device_ = SDL_CreateSoftwareRenderer(offscreen_);
        if (!device_) {
            if (error) *error = std::string("no offscreen renderer: ") + SDL_GetError();
            // The surface is freed here because Close returns early while device_ is null.
            if (offscreen_) SDL_FreeSurface(offscreen_);
            offscreen_ = nullptr;
            return false;
        }
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(device_, &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || !options.window;
    // From here SDL scales and letterboxes the logical view to the output, so drawing code can
    // work in logical units.
    SDL_RenderSetLogicalSize(device_, options.logicalWidth, options.logicalHeight);
    SDL_SetRenderDrawBlendMode(device_, SDL_BLENDMODE_BLEND);
    // Published after the last step that can fail, so Get and DeviceGeneration report a device
    // that is ready.
    g_liveGeneration = ++g_generationCounter;
    g_current = this;
    Log::Infof("gfx: {} renderer ({}), view {}x{}", software_ ? "software" : "accelerated",
               info.name ? info.name : "?", options.logicalWidth, options.logicalHeight);
    return true;
}

// Does nothing without a device, so it can be called repeatedly. The lists and SoftwareDraw let go
// of their contents while the device still exists, and the offscreen surface has to outlive the
// renderer that draws into it.
void Renderer::Close() {
    if (!device_) return;
    // Textures of this device are freed with it; the generation change tells their owners.
    lastFrame_->Clear();
    building_->Clear();
    softwareDraw_->Release();
    g_liveGeneration = 0;
    SDL_DestroyRenderer(device_);
    device_ = nullptr;
    if (offscreen_) SDL_FreeSurface(offscreen_);
    offscreen_ = nullptr;
    if (g_current == this) g_current = nullptr;
}

bool Renderer::IsOpen() const {
    return device_ != nullptr;
}
bool Renderer::IsSoftware() const {
    return software_;
}

// The surface behind the software renderer, which DrawFrame hands to SoftwareDraw. The window's
// surface is asked for on each call because SDL replaces it when the window is resized.
SDL_Surface* Renderer::SoftwareTarget() const {
    if (!device_ || !software_) return nullptr;
    if (offscreen_) return offscreen_;
    return options_.window ? SDL_GetWindowSurface(options_.window) : nullptr;
}

Vec2 Renderer::ScreenSize() const {
    return {static_cast<float>(options_.logicalWidth), static_cast<float>(options_.logicalHeight)};
}

// SDL's own letterbox (the viewport in logical px and the scale it set for the logical size), so that a
// point maps where SDL reports a pointer over it; the window size over the output size undoes high DPI.
Vec2 Renderer::ScreenToWindow(Vec2 s) const {
    if (!device_) return {s.x, options_.logicalHeight - s.y};
    SDL_Rect viewport{};
    float scaleX = 1.f, scaleY = 1.f;
    SDL_RenderGetViewport(device_, &viewport);
    SDL_RenderGetScale(device_, &scaleX, &scaleY);
    // A 1280x720 view on a 1920x1200 output has scale 1.5 and bars of 60 pixels, so viewport.y is
    // 40. The top of the view, s.y = 720, gives (0 + 40) * 1.5 = 60 output pixels; in a 960x600
    // window that becomes 30.
    Vec2 out{(s.x + static_cast<float>(viewport.x)) * scaleX,
             (options_.logicalHeight - s.y + static_cast<float>(viewport.y)) * scaleY};
    int outputW = 0, outputH = 0, windowW = 0, windowH = 0;
    if (options_.window && SDL_GetRendererOutputSize(device_, &outputW, &outputH) == 0 && outputW > 0 &&
        outputH > 0) {
        SDL_GetWindowSize(options_.window, &windowW, &windowH);
        out.x *= static_cast<float>(windowW) / static_cast<float>(outputW);
        out.y *= static_cast<float>(windowH) / static_cast<float>(outputH);
    }
    return out;
}

// ---- submissions ----

void Renderer::SubmitSprite(const Sprite& sprite, const Affine2& toSpace, Vec2 size, Color color, bool flipX,
                            bool flipY, SortKey key, Space space, std::optional<Rect> clip) {
    if (!sprite.texture) return;
    // Begin opens the item and AddQuad adds its geometry to the list after it, so the two calls
    // must stay together in this order.
    building_->Begin(key, space, clip, sprite.texture);
    AddQuad(*building_, toSpace, PivotRect(sprite, size), UvOf(sprite, flipX, flipY), color);
}

void Renderer::SubmitSpriteRect(const Sprite& sprite, const Affine2& toSpace, const Rect& rect, Color color,
                                SortKey key, Space space, std::optional<Rect> clip) {
    if (!sprite.texture) return;
    building_->Begin(key, space, clip, sprite.texture);
    AddQuad(*building_, toSpace, rect, UvOf(sprite), color);
}

void Renderer::SubmitSlicedSprite(const Sprite& sprite, const Affine2& toSpace, const Rect& rect, Color color,
                                  SortKey key, Space space, std::optional<Rect> clip, float borderScale) {
    if (!sprite.IsSliced()) return SubmitSpriteRect(sprite, toSpace, rect, color, key, space, clip);
    if (!sprite.texture) return;
    // The imagePieces mark lets DrawFrame try each quad of the item as a rectangle of its own on
    // the software renderer. DropIfEmpty takes the item back if no geometry was added.
    building_->Begin(key, space, clip, sprite.texture).imagePieces = true;
    AddSliced(*building_, toSpace, rect, sprite, color, borderScale);
    building_->DropIfEmpty();
}

void Renderer::SubmitFilledSprite(const Sprite& sprite, const Affine2& toSpace, const Rect& rect, Color color,
                                  const Fill& fill, SortKey key, Space space, std::optional<Rect> clip) {
    if (!sprite.texture) return;
    building_->Begin(key, space, clip, sprite.texture).imagePieces = true;
    AddFilled(*building_, toSpace, rect, UvOf(sprite), color, fill);
    building_->DropIfEmpty();
}

void Renderer::SubmitQuad(const Affine2& toSpace, const Rect& rect, Color color, SortKey key, Space space,
                          std::optional<Rect> clip) {
    building_->Begin(key, space, clip, nullptr);
    AddQuad(*building_, toSpace, rect, SpriteUv{}, color);
}

void Renderer::FillRect(const Rect& rect, Color color, SortKey key, Space space, std::optional<Rect> clip) {
    SubmitQuad(Affine2{}, rect, color, key, space, clip);
}

// Vertex positions are already in `space`, and their uv run from 0 to 1 over the sprite, remapped
// here to its part of the texture. Without a sprite the triangles are plain colour. Indices beyond
// the last full triple are ignored: 8 indices draw two triangles.
void Renderer::SubmitTriangles(const Sprite* sprite, std::span<const Vertex> vertices,
                               std::span<const uint16_t> indices, SortKey key, Space space,
                               std::optional<Rect> clip) {
    if (vertices.empty() || indices.size() < 3) return;
    building_->Begin(key, space, clip, sprite ? sprite->texture : nullptr);
    const SpriteUv uv = sprite ? UvOf(*sprite) : SpriteUv{};
    for (const Vertex& v : vertices) building_->AddVertex(v.position, uv.At(v.uv.x, v.uv.y), v.color);
    const size_t usable = indices.size() - indices.size() % 3;
    for (size_t i = 0; i < usable; i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size())
            continue;  // a bad triangle is dropped rather than read out of bounds
        for (size_t k = 0; k < 3; ++k) building_->AddIndex(indices[i + k]);
    }
    building_->DropIfEmpty();
}

void Renderer::SubmitImageFill(const Sprite* sprite, std::span<const Vertex> vertices,
                               std::span<const uint16_t> indices, SortKey key, Space space,
                               std::optional<Rect> clip) {
    // SubmitTriangles may add nothing; comparing the sizes keeps the mark from landing on an
    // earlier item.
    const size_t before = building_->Size();
    SubmitTriangles(sprite, vertices, indices, key, space, clip);
    if (building_->Size() > before) building_->Last().imagePieces = true;
}

void Renderer::SubmitText(std::string_view utf8, const TextStyle& style, const Rect& box, SortKey key,
                          Space space, std::optional<Rect> clip) {
    SubmitText(utf8, style, box, Affine2{}, key, space, clip);
}

// Lays the text out for the box width and the scale it will have on screen, then submits one quad
// per run that has a texture. Run positions are measured downwards from the top of the layout
// while the box has y up, hence the subtractions.
void Renderer::SubmitText(std::string_view utf8, const TextStyle& style, const Rect& box,
                          const Affine2& toSpace, SortKey key, Space space, std::optional<Rect> clip) {
    if (utf8.empty() || style.sizePx <= 0) return;
    // Logical pixels covered by one text unit; in world space the camera's zoom multiplies in. A
    // degenerate transform gives 0, which is replaced by 1 for the layout.
    float logicalPerUnit = ScaleOf(toSpace);
    if (space == Space::World) {
        Camera* camera = Camera::Main();
        logicalPerUnit *= camera ? ScaleOf(camera->WorldToScreenMatrix()) : 1.f;
    }
    const TextLayout& layout =
        TextLayoutCache::Instance().Get(utf8, style, box.w, logicalPerUnit > 0 ? logicalPerUnit : 1.f, true);
    const float alignX = style.hAlign == HAlign::Left ? 0.f : style.hAlign == HAlign::Center ? 0.5f : 1.f;
    const float alignY = style.vAlign == VAlign::Top ? 0.f : style.vAlign == VAlign::Middle ? 0.5f : 1.f;
    // In a box with y 0 and height 100, a layout 20 high has its top at 100, 60 or 20 for top,
    // middle and bottom alignment.
    const float top = box.YMax() - (box.h - layout.size.y) * alignY;
    for (const TextRun& run : layout.runs) {
        if (!run.texture) continue;
        const float lineX = box.x + (box.w - layout.lineWidths[run.line]) * alignX;
        const Rect rect{lineX + run.rect.x, top - run.rect.y - run.rect.h, run.rect.w, run.rect.h};
        // Emoji keep their own colours, so the style gives them just its alpha. A run with a
        // colour of its own replaces the style's colour, and the two alphas multiply.
        Color color = style.color;
        if (run.face == FontFace::Emoji)
            color = {1, 1, 1, style.color.a};
        else if (run.hasColor)
            color = {run.color.r, run.color.g, run.color.b, run.color.a * style.color.a};
        building_->Begin(key, space, clip, run.texture);
        AddQuad(*building_, toSpace, rect, SpriteUv{}, color);
    }
}

size_t Renderer::PendingItemCount() const {
    return building_->Size();
}

// Ignores null and a source already listed, so that a source submits once per frame. The list
// holds plain pointers: a source must be removed before it is destroyed.
void Renderer::AddDrawSource(DrawSource* source) {
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void Renderer::RemoveDrawSource(DrawSource* source) {
    std::erase(sources_, source);
}

// ---- frame ----

void Renderer::GatherComponents() {
    SpriteRenderers().ForEach([this](SpriteRenderer& s) {
        if (s.IsActiveAndEnabled()) s.Submit(*this);
    });
    ParticleSystems().ForEach([this](ParticleSystem& p) {
        if (p.IsActiveAndEnabled()) p.Submit(*this);
    });
}

void Renderer::OnRender() {
    if (!device_) {
        // Items submitted without a device are dropped, or they would pile up from frame to frame.
        building_->Clear();
        return;
    }
    // Indexing keeps the loop valid if a source adds another one during SubmitDraws; the new one
    // is then asked in the same frame.
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->SubmitDraws(*this);
    GatherComponents();
    building_->Sort();
    DrawFrame(*building_);
    SDL_RenderPresent(device_);
    std::swap(building_, lastFrame_);
    building_->Clear();
    TextLayoutCache::Instance().EndFrame();
}

void Renderer::OnShutdown() {
    Close();
}

namespace {

struct ClipState {
    bool enabled = false;
    SDL_Rect rect{};
    // Two disabled states are equal whatever their rectangles hold, so unclipped items can share a
    // batch.
    bool operator==(const ClipState& o) const {
        return enabled == o.enabled && (!enabled || (rect.x == o.rect.x && rect.y == o.rect.y &&
                                                     rect.w == o.rect.w && rect.h == o.rect.h));
    }
};

bool NearInteger(float v) {
    return std::abs(v - std::round(v)) < 0.01f;
}

// Issues the device calls of a frame. On the software renderer, the copies and triangles that SDL would
// draw through temporary surfaces go through SoftwareDraw instead (same pixels, nothing allocated).
struct Painter {
    SDL_Renderer* device = nullptr;
    SoftwareDraw* software = nullptr;  // null: everything through SDL

    // The clip is set on the device even when SoftwareDraw then takes the copy. SDL keeps
    // modulation on the texture, so the fallback puts it back to white and opaque and no tint
    // carries over to the texture's next use.
    void Copy(SDL_Texture* texture, Texture& pixels, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color mod,
              int flip, const SDL_Rect* clip) const {
        SDL_RenderSetClipRect(device, clip);
        if (software && software->Copy(texture, pixels, src, dst, mod, flip, clip)) return;
        SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(texture, mod.a);
        SDL_RenderCopyExF(device, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }

    void Geometry(SDL_Texture* texture, Texture* pixels, const std::vector<SDL_Vertex>& vertices,
                  const std::vector<int>& indices, const SDL_Rect* clip) const {
        if (software && software->Geometry(texture, pixels, vertices, indices, clip)) return;
        SDL_RenderSetClipRect(device, clip);
        SDL_RenderGeometry(device, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }
};

// An axis-aligned quad of one colour goes through RenderCopy/FillRect: the software renderer blits those
// far faster than it rasterises triangles. False when the item is not such a quad. `flushPending` draws the
// triangles batched so far, which must land under this item: it runs only once the quad is drawn here.
// `rect` (logical units) with its edges on whole output pixels of the view, cut to the view; offset by
// half a pixel, so that SDL's truncation lands on those pixels.
SDL_FRect SnappedToPixels(SDL_Renderer* device, const SDL_FRect& rect) {
    float sx = 1.f, sy = 1.f;
    SDL_RenderGetScale(device, &sx, &sy);
    SDL_Rect view{};
    SDL_RenderGetViewport(device, &view);  // in logical units; SDL keeps it in whole output pixels
    if (sx <= 0.f || sy <= 0.f || view.w <= 0 || view.h <= 0) return rect;
    const float maxX = std::round(static_cast<float>(view.w) * sx),
                maxY = std::round(static_cast<float>(view.h) * sy);
    // At scale 1, x 10.4 and width 5.3 give the edges 10 and 16, returned as x 10.5 and width 6.5,
    // which truncate to 10 and 6. A neighbour starting at 15.7 also rounds to 16, so the two meet
    // without a gap or an overlap.
    const float x0 = std::clamp(std::round(rect.x * sx), 0.f, maxX),
                x1 = std::clamp(std::round((rect.x + rect.w) * sx), 0.f, maxX);
    const float y0 = std::clamp(std::round(rect.y * sy), 0.f, maxY),
                y1 = std::clamp(std::round((rect.y + rect.h) * sy), 0.f, maxY);
    if (x1 <= x0 || y1 <= y0) return {0.f, 0.f, 0.f, 0.f};
    return {(x0 + 0.5f) / sx, (y0 + 0.5f) / sy, (x1 - x0 + 0.5f) / sx, (y1 - y0 + 0.5f) / sy};
}

// Each false return comes before flushPending and before any drawing, so the caller can still send
// the item as triangles.
template <class ToLogical, class Flush>
bool DrawAsRect(const Painter& painter, const DrawItem& item, const std::vector<ItemVertex>& vertices,
                SDL_Texture* texture, const ToLogical& toLogical, const ClipState& clip,
                const Flush& flushPending) {
    if (item.vertexCount != 4 || item.indexCount != 6) return false;
    const ItemVertex* v = &vertices[item.firstVertex];
    if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color)) return false;
    // The edges are compared exactly after the transform, so a slightly rotated quad is refused
    // below and drawn as triangles.
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) p[i] = toLogical(v[i].position, item.space);
    // Corners in AddQuad's order: bottom-left, bottom-right, top-right, top-left.
    if (p[0].y != p[1].y || p[2].y != p[3].y || p[1].x != p[2].x || p[3].x != p[0].x) return false;
    if (v[0].uv.y != v[1].uv.y || v[2].uv.y != v[3].uv.y || v[1].uv.x != v[2].uv.x || v[3].uv.x != v[0].uv.x)
        return false;
    const Color& c = v[0].color;
    const SDL_FRect dst{std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y), std::abs(p[1].x - p[0].x),
                        std::abs(p[3].y - p[0].y)};
    const SDL_Rect* clipRect = clip.enabled ? &clip.rect : nullptr;
    if (!texture) {
        flushPending();
        SDL_RenderSetClipRect(painter.device, clipRect);
        SDL_SetRenderDrawColor(painter.device, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        if (painter.software) {
            // SDL's software fill truncates each edge on its own, so two translucent rectangles that
            // meet would leave a row between them blended twice or not at all: edges go to whole
            // output pixels here, the way the image pieces' do.
            const SDL_FRect snapped = SnappedToPixels(painter.device, dst);
            if (snapped.w > 0.f && snapped.h > 0.f) SDL_RenderFillRectF(painter.device, &snapped);
            return true;
        }
        SDL_RenderFillRectF(painter.device, &dst);
        return true;
    }
    const float tw = static_cast<float>(item.texture->Width()),
                th = static_cast<float>(item.texture->Height());
    // Texture coordinates of the quad's left/right and top/bottom edges on screen.
    const bool leftIsV0 = p[0].x <= p[1].x;
    const bool bottomIsV0 = p[0].y >= p[3].y;  // logical y grows downwards
    float uLeft = (leftIsV0 ? v[0].uv.x : v[1].uv.x) * tw, uRight = (leftIsV0 ? v[1].uv.x : v[0].uv.x) * tw;
    float vTop = (bottomIsV0 ? v[3].uv.y : v[0].uv.y) * th,
          vBottom = (bottomIsV0 ? v[0].uv.y : v[3].uv.y) * th;
    // A copy takes a source rectangle of whole texels. With a texture 256 wide, u 0.125 is texel
    // 32 and passes, while u 0.127 is 32.512 and goes to the triangle path. The tolerance in
    // NearInteger absorbs float error.
    if (!NearInteger(uLeft) || !NearInteger(uRight) || !NearInteger(vTop) || !NearInteger(vBottom))
        return false;
    int flip = SDL_FLIP_NONE;
    // A mirrored quad has its edges reversed: texels 128 to 64 become a source at x 64 with width
    // 64 and the horizontal flip set.
    if (uLeft > uRight) {
        std::swap(uLeft, uRight);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (vTop > vBottom) {
        std::swap(vTop, vBottom);
        flip |= SDL_FLIP_VERTICAL;
    }
    const SDL_Rect src{static_cast<int>(std::lround(uLeft)), static_cast<int>(std::lround(vTop)),
                       static_cast<int>(std::lround(uRight - uLeft)),
                       static_cast<int>(std::lround(vBottom - vTop))};
    if (src.w <= 0 || src.h <= 0) return true;  // nothing of the texture to show
    flushPending();
    painter.Copy(texture, *item.texture, src, dst,
                 SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}, flip, clipRect);
    return true;
}

// The item's geometry is quads, each of four vertices drawn as (0, 1, 2) and (0, 2, 3): what sprites,
// 9-slices and bar fills submit.
bool IsQuadList(const DrawItem& item, const std::vector<uint32_t>& indices) {
    if (item.vertexCount == 0 || item.vertexCount % 4 != 0 || item.indexCount != item.vertexCount / 4 * 6)
        return false;
    static constexpr uint32_t kPattern[6] = {0, 1, 2, 0, 2, 3};
    // For k = 10, the fifth index of the second quad, k / 6 * 4 is 4 and kPattern[4] is 2, so the
    // index must be 6.
    for (uint32_t k = 0; k < item.indexCount; ++k)
        if (indices[item.firstIndex + k] != k / 6 * 4 + kPattern[k % 6]) return false;
    return true;
}

// One quad of an item (corners `v`) as a rectangle on whole output pixels, when it is an axis-aligned one.
// `flushPending` draws the triangles batched so far, which must land under it.
template <class ToLogical, class Flush>
bool DrawPiece(SoftwareDraw& software, const DrawItem& item, const ItemVertex* v, bool textured,
               const ToLogical& toLogical, const ClipState& clip, const Flush& flushPending) {
    Vec2 logical[4];
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint p = toLogical(v[i].position, item.space);
        logical[i] = {p.x, p.y};
    }
    AxisQuad quad;
    // A quad refused here leaves the batch untouched. After the flush Piece may still return
    // false; the caller then batches the quad as triangles, and the drawing order holds either
    // way.
    if (!FindAxisQuad(v, logical, quad)) return false;
    flushPending();
    const Color& c = v[0].color;
    return software.Piece(textured ? item.texture.get() : nullptr, quad,
                          SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)},
                          clip.enabled ? &clip.rect : nullptr);
}

}  // namespace

// The bars in the clear colour, the view in the camera's. An opaque camera colour blended over the clear
// colour gives the camera colour itself, so it is written unblended: one clear when the view fills the
// output, a clear and a plain fill of the view otherwise. A translucent one is blended as it says.
void Renderer::ClearFrame(const Camera* camera) {
    const Color c = options_.clearColor;
    SDL_RenderSetClipRect(device_, nullptr);
    if (camera && ToByte(camera->BackgroundColor().a) == 255 && ViewFillsOutput()) {
        const Color bg = camera->BackgroundColor();
        SDL_SetRenderDrawColor(device_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
        SDL_RenderClear(device_);
        return;
    }
    SDL_SetRenderDrawColor(device_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderClear(device_);
    if (!camera) return;
    const Color bg = camera->BackgroundColor();
    const bool opaque = ToByte(bg.a) == 255;
    if (opaque) SDL_SetRenderDrawBlendMode(device_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), ToByte(bg.a));
    // A null rectangle fills the current viewport, which is the letterboxed view, so the bars keep
    // the colour SDL_RenderClear gave them.
    SDL_RenderFillRect(device_, nullptr);
    // Open sets blending once for the device, so it has to be restored here or later translucent
    // fills would overwrite what is under them.
    if (opaque) SDL_SetRenderDrawBlendMode(device_, SDL_BLENDMODE_BLEND);
}

// SDL letterboxes only when the output's aspect differs from the logical view's (by its own tolerance).
bool Renderer::ViewFillsOutput() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(device_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    // A 1280x720 view on a 1920x1080 output has 1.7778 on both sides and fills it; a 1920x1200
    // output has 1.6 and gets bars.
    const float want = static_cast<float>(options_.logicalWidth) / static_cast<float>(options_.logicalHeight);
    const float have = static_cast<float>(w) / static_cast<float>(h);
    return std::fabs(want - have) < 0.0001f;
}

// Draws the list in its sorted order without presenting it. The camera is read at the time of the
// call, so redrawing an earlier list shows its world items through the current camera.
void Renderer::DrawFrame(const DrawList& list) {
    static FrameScratch scratch;  // frame-loop thread only; keeps its capacity across frames
    Camera* camera = Camera::Main();
    ClearFrame(camera);
    const Affine2 worldToScreen = camera ? camera->WorldToScreenMatrix() : Affine2{};
    const float viewH = static_cast<float>(options_.logicalHeight);
    // World points go through the camera first, then y is flipped: with a logical height of 720, y
    // 100 becomes 620.
    auto toLogical = [&](Vec2 p, Space space) {
        if (space == Space::World) p = worldToScreen.Apply(p);
        return SDL_FPoint{p.x, viewH - p.y};
    };

    // SoftwareDraw takes part if it accepts this target for the frame; when Begin returns false
    // the pointer stays null and drawing goes through SDL.
    Painter painter{device_, nullptr};
    if (software_ &&
        softwareDraw_->Begin(device_, SoftwareTarget(), options_.logicalWidth, options_.logicalHeight))
        painter.software = softwareDraw_.get();

    SDL_Texture* batchTexture = nullptr;
    Texture* batchPixels = nullptr;
    ClipState batchClip;
    // Draws the batch with the texture and clip it was collected under, so it must run before
    // those variables change. With nothing batched it returns at once, which makes extra calls
    // harmless.
    auto flush = [&] {
        if (scratch.indices.empty()) return;
        painter.Geometry(batchTexture, batchPixels, scratch.vertices, scratch.indices,
                         batchClip.enabled ? &batchClip.rect : nullptr);
        scratch.vertices.clear();
        scratch.indices.clear();
    };

    const auto& items = list.Items();
    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();
    for (uint32_t index : list.Order()) {
        const DrawItem& item = items[index];
        if (item.space == Space::World && !camera) continue;  // nothing to see the world through
        SDL_Texture* texture = nullptr;
        if (item.texture) {
            texture = item.texture->Upload(device_, g_liveGeneration);
            if (!texture) continue;
        }
        ClipState clip;
        if (item.hasClip) {
            // The flip of y swaps the corners' order, hence min and max. Rounding outwards keeps
            // partly covered pixels: 10.2 to 20.5 becomes x 10 and width 11.
            SDL_FPoint a = toLogical(item.clip.Min(), item.space), b = toLogical(item.clip.Max(), item.space);
            int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))),
                x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
            int y0 = static_cast<int>(std::floor(std::min(a.y, b.y))),
                y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
            if (x1 <= x0 || y1 <= y0 || item.clip.w <= 0 || item.clip.h <= 0)
                continue;  // clipped away entirely
            clip.enabled = true;
            clip.rect = {x0, y0, x1 - x0, y1 - y0};
        }
        if (DrawAsRect(painter, item, vertices, texture, toLogical, clip, flush)) {
            // DrawAsRect returns true without flushing when the quad shows nothing of its texture;
            // the batch must be empty before its texture and clip are reset.
            flush();
            batchTexture = nullptr;
            batchPixels = nullptr;
            batchClip = ClipState{};
            continue;
        }
        // Vertices [firstVertex, +count) of the item and its indices [firstIndex, +count) into the batch.
        auto append = [&](uint32_t firstVertex, uint32_t vertexCount, uint32_t firstIndex,
                          uint32_t indexCount) {
            if (texture != batchTexture || !(clip == batchClip)) {
                flush();
                batchTexture = texture;
                batchPixels = item.texture.get();
                batchClip = clip;
            }
            // Shifts indices relative to the item to positions in the batch, and can be negative:
            // with 4 vertices batched and firstVertex 8, base is -4, so the item's index 8 becomes
            // 4, the first vertex added here.
            const int base = static_cast<int>(scratch.vertices.size()) - static_cast<int>(firstVertex);
            for (uint32_t v = firstVertex; v < firstVertex + vertexCount; ++v) {
                const ItemVertex& iv = vertices[item.firstVertex + v];
                const Color& col = iv.color;
                scratch.vertices.push_back(
                    SDL_Vertex{toLogical(iv.position, item.space),
                               SDL_Color{ToByte(col.r), ToByte(col.g), ToByte(col.b), ToByte(col.a)},
                               SDL_FPoint{iv.uv.x, iv.uv.y}});
            }
            for (uint32_t k = firstIndex; k < firstIndex + indexCount; ++k)
                scratch.indices.push_back(base + static_cast<int>(indices[item.firstIndex + k]));
        };
        if (painter.software && item.imagePieces && IsQuadList(item, indices)) {
            // Sliced and filled images: every axis-aligned piece as a rectangle, the rest as triangles.
            for (uint32_t q = 0; q < item.vertexCount / 4; ++q) {
                // Quad q owns vertices 4q to 4q + 3 and indices 6q to 6q + 5, as IsQuadList has
                // confirmed. One that is not drawn as a rectangle joins the batch, and the next
                // rectangle flushes that batch first, so the pieces keep their order.
                if (!DrawPiece(*painter.software, item, &vertices[item.firstVertex + 4 * q],
                               texture != nullptr, toLogical, clip, flush))
                    append(4 * q, 4, 6 * q, 6);
            }
            continue;
        }
        append(0, item.vertexCount, 0, item.indexCount);
    }
    flush();
    SDL_RenderSetClipRect(device_, nullptr);
}

// ---- read-back ----

bool Renderer::ReadFrame(Image& out, std::string* error) {
    if (!device_) {
        if (error) *error = "no renderer is open";
        return false;
    }
    // SDL leaves the back buffer's contents undefined after a present, so the last frame is drawn
    // again before it is read.
    DrawFrame(*lastFrame_);
    // Read the whole output, bars included: drop the logical scaling for the read, then restore it.
    SDL_RenderSetLogicalSize(device_, 0, 0);
    // With a null rectangle SDL reads the current viewport, so that has to span the whole output.
    SDL_RenderSetViewport(device_, nullptr);
    SDL_RenderSetScale(device_, 1.f, 1.f);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(device_, &w, &h);
    out.width = w;
    out.height = h;
    std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * 4);
    int rc = SDL_RenderReadPixels(device_, nullptr, SDL_PIXELFORMAT_RGBA32, bytes.data(), w * 4);
    // Restored before the result is checked, so a failed read does not leave the device without
    // its logical view.
    SDL_RenderSetLogicalSize(device_, options_.logicalWidth, options_.logicalHeight);
    if (rc != 0) {
        if (error) *error = std::string("reading the frame failed: ") + SDL_GetError();
        return false;
    }
    out.pixels.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const uint8_t* p = &bytes[i * 4];
        // Red goes into the top byte: the hex bytes 11, 22, 33, 44 become 0x11223344. Shifts make
        // the value independent of the machine's byte order; SaveScreenshot unpacks it the same
        // way.
        out.pixels[i] = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    }
    return true;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string* error) {
    Image image;
    if (!ReadFrame(image, error)) return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = std::string("no surface for the screenshot: ") + SDL_GetError();
        return false;
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < image.height; ++y) {
        // SDL may pad its rows, so each one starts at a multiple of the pitch, not of width * 4.
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = image.At(x, y);
            row[x * 4 + 0] = static_cast<uint8_t>(p >> 24);
            row[x * 4 + 1] = static_cast<uint8_t>(p >> 16);
            row[x * 4 + 2] = static_cast<uint8_t>(p >> 8);
            row[x * 4 + 3] = static_cast<uint8_t>(p);
        }
    }
    SDL_UnlockSurface(surface);
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        if (error) *error = "could not write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace eng::gfx
