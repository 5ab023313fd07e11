// SoftwareDraw's geometry: SDL's software renderer walks the triangles in order and turns each pair of
// consecutive triangles that forms an axis-aligned rectangle into a rectangle copy or fill; every other
// triangle it rasterises on its own, a blended solid one through a temporary surface. The same walk runs
// here: rectangle copies go through SoftwareDraw::Copy, solid triangles through a scratch canvas, and
// everything SDL draws without allocating (textured triangles, solid rectangles) is handed back to SDL.
#include "engine/gfx/SoftwareDraw.h"

#include <algorithm>
#include <cmath>

namespace eng::gfx {

namespace {

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// a, b, c, d walk around an axis-aligned rectangle.
bool WalksAroundRect(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, const SDL_FPoint& d) {
    return (a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y) ||
           (a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x);
}

// At most two distinct x and two distinct y among four points: anything SDL could take for a rectangle.
bool CouldBeRect(const SDL_FPoint* p[4]) {
    float xs[2] = {p[0]->x, p[0]->x}, ys[2] = {p[0]->y, p[0]->y};
    int nx = 1, ny = 1;
    for (int i = 1; i < 4; ++i) {
        if (p[i]->x != xs[0] && (nx == 1 || p[i]->x != xs[1])) {
            if (nx == 2) return false;
            xs[nx++] = p[i]->x;
        }
        if (p[i]->y != ys[0] && (ny == 1 || p[i]->y != ys[1])) {
            if (ny == 2) return false;
            ys[ny++] = p[i]->y;
        }
    }
    return true;
}

enum class Pair : uint8_t { Triangles, Rect, Unknown };

// How SDL treats triangle `t` following triangle `p` (indices into `v`).
Pair ClassifyPair(std::span<const SDL_Vertex> v, const int* p, const int* t) {
    int shared = 0;
    for (int j = 0; j < 3; ++j) shared += (p[j] == t[0]) + (p[j] == t[1]) + (p[j] == t[2]);
    if (shared < 2) return Pair::Triangles;
    if (shared > 2) return Pair::Unknown;
    int unique = t[0];
    for (int j = 0; j < 3; ++j)
        if (t[j] != p[0] && t[j] != p[1] && t[j] != p[2]) unique = t[j];
    const SDL_Vertex *a = &v[static_cast<size_t>(p[0])], *b = &v[static_cast<size_t>(p[1])];
    const SDL_Vertex *c = &v[static_cast<size_t>(p[2])], *d = &v[static_cast<size_t>(unique)];
    const bool oneColor =
        SameColor(a->color, b->color) && SameColor(a->color, c->color) && SameColor(a->color, d->color);
    const SDL_FPoint* corners[4] = {&a->position, &b->position, &c->position, &d->position};
    if (!oneColor || !CouldBeRect(corners)) return Pair::Triangles;
    // Our quads and fans share the first and last corner of the first triangle: (a, b, c) then (a, c, d).
    // Only that pattern walking around a non-empty rectangle is mirrored; the rest is left to SDL.
    const bool standard = t[0] == p[0] && t[1] == p[2] && t[2] == unique;
    if (!standard || !WalksAroundRect(a->position, b->position, c->position, d->position))
        return Pair::Unknown;
    const SDL_FPoint &pa = a->position, &pc = c->position;
    if ((pa.x < pc.x && pa.y < pc.y) || (pa.x > pc.x && pa.y > pc.y))
        return Pair::Rect;  // split top-left to bottom-right
    if ((pa.x < pc.x && pa.y > pc.y) || (pa.x > pc.x && pa.y < pc.y))
        return Pair::Triangles;  // the other diagonal
    return Pair::Unknown;        // empty rectangle
}

}  // namespace

bool SoftwareDraw::Classify(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    primitives_.clear();
    if (indices.size() % 3 != 0) return false;
    const int n = static_cast<int>(indices.size());
    auto addTriangle = [&](int at) {  // consecutive triangles go to SDL together
        if (!primitives_.empty()) {
            Primitive& last = primitives_.back();
            if (!last.rect && last.first + 3 * last.count == at) {
                ++last.count;
                return;
            }
        }
        primitives_.push_back({false, at, 1});
    };
    int pending = -1;  // the triangle waiting for its successor
    for (int i = 0; i < n; i += 3) {
        const int* t = &indices[static_cast<size_t>(i)];
        for (int j = 0; j < 3; ++j)
            if (t[j] < 0 || static_cast<size_t>(t[j]) >= vertices.size()) return false;
        if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) return false;
        if (pending >= 0) {
            const Pair pair = ClassifyPair(vertices, &indices[static_cast<size_t>(pending)], t);
            if (pair == Pair::Unknown) return false;
            if (pair == Pair::Rect) {
                primitives_.push_back({true, pending, 1});
                pending = -1;
                continue;
            }
            addTriangle(pending);
        }
        pending = i;
    }
    if (pending >= 0) addTriangle(pending);
    return true;
}

bool SoftwareDraw::Geometry(SDL_Texture* texture, Texture* pixels, std::span<const SDL_Vertex> vertices,
                            std::span<const int> indices, const SDL_Rect* clip) {
    if (!device_ || vertices.empty() || !Classify(vertices, indices)) return false;
    const int vertexCount = static_cast<int>(vertices.size());
    for (const Primitive& primitive : primitives_) {
        if (primitive.rect) {
            DrawRect(texture, pixels, vertices, indices, primitive.first, clip);
            continue;
        }
        for (int k = 0; k < primitive.count && !texture; ++k) {
            const int* triangle = &indices[static_cast<size_t>(primitive.first + 3 * k)];
            if (DrawSolidTriangle(vertices, triangle, clip)) continue;
            SDL_RenderSetClipRect(device_, clip);
            SDL_RenderGeometry(device_, nullptr, vertices.data(), vertexCount, triangle, 3);
        }
        if (texture) {  // SDL rasterises textured triangles without allocating
            SDL_RenderSetClipRect(device_, clip);
            SDL_RenderGeometry(device_, texture, vertices.data(), vertexCount,
                               &indices[static_cast<size_t>(primitive.first)], 3 * primitive.count);
        }
    }
    return true;
}

// SDL's rectangle from a triangle pair: the shared diagonal's top-left and bottom-right corners give the
// destination, their uv (truncated to texels, the size truncated after subtracting) the source; a
// negative size flips the copy, an empty one fills the rectangle with the colour instead.
void SoftwareDraw::DrawRect(SDL_Texture* texture, Texture* pixels, std::span<const SDL_Vertex> vertices,
                            std::span<const int> indices, int first, const SDL_Rect* clip) {
    const int* p = &indices[static_cast<size_t>(first)];
    const int vertexCount = static_cast<int>(vertices.size());
    if (!texture) {  // a solid rectangle: SDL fills it without allocating
        pair_.assign(p, p + 6);
        SDL_RenderSetClipRect(device_, clip);
        SDL_RenderGeometry(device_, nullptr, vertices.data(), vertexCount, pair_.data(), 6);
        return;
    }
    const SDL_Vertex& a = vertices[static_cast<size_t>(p[0])];
    const SDL_Vertex& c = vertices[static_cast<size_t>(p[2])];
    const SDL_Vertex& topLeft = a.position.x < c.position.x ? a : c;
    const SDL_Vertex& bottomRight = a.position.x < c.position.x ? c : a;
    const SDL_FRect dst{topLeft.position.x, topLeft.position.y, bottomRight.position.x - topLeft.position.x,
                        bottomRight.position.y - topLeft.position.y};
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect src{static_cast<int>(topLeft.tex_coord.x * static_cast<float>(tw)),
                 static_cast<int>(topLeft.tex_coord.y * static_cast<float>(th)), 0, 0};
    src.w = static_cast<int>(bottomRight.tex_coord.x * static_cast<float>(tw) - static_cast<float>(src.x));
    src.h = static_cast<int>(bottomRight.tex_coord.y * static_cast<float>(th) - static_cast<float>(src.y));
    const SDL_Color color = a.color;
    SDL_RenderSetClipRect(device_, clip);
    if (src.w == 0 || src.h == 0) {
        SDL_SetRenderDrawColor(device_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(device_, &dst);
        return;
    }
    int flip = SDL_FLIP_NONE;
    if (src.w < 0) {
        flip |= SDL_FLIP_HORIZONTAL;
        src.w = -src.w;
        src.x -= src.w;
    }
    if (src.h < 0) {
        flip |= SDL_FLIP_VERTICAL;
        src.h = -src.h;
        src.y -= src.h;
    }
    if (pixels && Copy(texture, *pixels, src, dst, color, flip, clip)) return;
    // SDL leaves the texture modulated by the rectangle's colour.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyExF(device_, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

bool SoftwareDraw::EnsureTriangleCanvas() {
    if (triangleRenderer_) return true;
    // SDL rasterises a blended triangle into a surface of the target's kind (given an alpha channel).
    const Uint32 format = target_->format->Amask ? target_->format->format : Uint32{SDL_PIXELFORMAT_ARGB8888};
    triangleSurface_ = SDL_CreateRGBSurfaceWithFormat(0, target_->w, target_->h, 32, format);
    if (!triangleSurface_) return false;
    SDL_SetSurfaceBlendMode(triangleSurface_, SDL_BLENDMODE_BLEND);
    triangleRenderer_ = SDL_CreateSoftwareRenderer(triangleSurface_);
    if (!triangleRenderer_ || SDL_RenderSetLogicalSize(triangleRenderer_, logicalW_, logicalH_) != 0) {
        if (triangleRenderer_) SDL_DestroyRenderer(triangleRenderer_);
        SDL_FreeSurface(triangleSurface_);
        triangleRenderer_ = nullptr;
        triangleSurface_ = nullptr;
        return false;
    }
    SDL_SetRenderDrawBlendMode(triangleRenderer_, SDL_BLENDMODE_NONE);
    return true;
}

// One blended solid triangle as SDL draws it: rasterised unblended into a transparent surface, which is
// then blended onto the target. The canvas is the target's size, so the rasteriser sees the same
// coordinates; the touched area is blitted and cleared again.
bool SoftwareDraw::DrawSolidTriangle(std::span<const SDL_Vertex> vertices, const int* triangle,
                                     const SDL_Rect* clip) {
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int j = 0; j < 3; ++j) {
        const SDL_FPoint& q = vertices[static_cast<size_t>(triangle[j])].position;
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    const double left = std::floor(minX * view_.scaleX) + view_.viewport.x - 2;
    const double top = std::floor(minY * view_.scaleY) + view_.viewport.y - 2;
    const double right = std::ceil(maxX * view_.scaleX) + view_.viewport.x + 2;
    const double bottom = std::ceil(maxY * view_.scaleY) + view_.viewport.y + 2;
    SDL_Rect area{static_cast<int>(std::clamp(left, 0.0, static_cast<double>(target_->w))),
                  static_cast<int>(std::clamp(top, 0.0, static_cast<double>(target_->h))), 0, 0};
    area.w = static_cast<int>(std::clamp(right, 0.0, static_cast<double>(target_->w))) - area.x;
    area.h = static_cast<int>(std::clamp(bottom, 0.0, static_cast<double>(target_->h))) - area.y;
    if (area.w <= 0 || area.h <= 0) return true;  // wholly off the surface
    if (!EnsureTriangleCanvas()) return false;
    SDL_RenderSetClipRect(triangleRenderer_, clip);
    SDL_RenderGeometry(triangleRenderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       triangle, 3);
    SDL_RenderFlush(triangleRenderer_);
    SDL_RenderFlush(device_);
    {
        ClipScope scope(target_, SurfaceClip(clip));
        SDL_Rect from = area, to = area;
        SDL_BlitSurface(triangleSurface_, &from, target_, &to);
    }
    SDL_FillRect(triangleSurface_, &area, 0);
    return true;
}

}  // namespace eng::gfx
