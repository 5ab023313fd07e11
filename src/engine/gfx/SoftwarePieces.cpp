// SoftwareDraw's pieces: the axis-aligned parts of sliced and filled images, copied as rectangles on
// whole output pixels instead of rasterised as triangles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include "engine/gfx/AxisQuad.h"
#include "engine/gfx/SoftwareDraw.h"
#include "engine/gfx/Texture.h"

namespace eng::gfx {

namespace {

bool NearWhole(double v) {
    return std::abs(v - std::round(v)) < 0.01;
}

// The output pixel boundary nearest to a logical coordinate; false when it is far outside any surface.
bool SnapEdge(float logical, float scale, int offset, int& out) {
    const double v = std::floor(static_cast<double>(logical) * scale + 0.5) + offset;
    if (!(std::abs(v) < 1e7)) return false;
    out = static_cast<int>(v);
    return true;
}

// Whole texels s0..s1 around t0..t1, and where they land when t0..t1 covers output e0..e1.
struct Span {
    int s0 = 0, s1 = 0;  // texels
    int o0 = 0, o1 = 0;  // output px
};
Span WholeTexels(double t0, double t1, int e0, int e1, int texels) {
    Span span;
    if (t1 - t0 < 1.0) {
        // Less than a texel (a 9-slice whose borders meet leaves its middle none): the texel there,
        // repeated over the piece, as the triangles sample it.
        span.s0 = std::clamp(static_cast<int>(std::floor((t0 + t1) * 0.5)), 0, texels - 1);
        span.s1 = span.s0 + 1;
        span.o0 = e0;
        span.o1 = e1;
        return span;
    }
    span.s0 = static_cast<int>(NearWhole(t0) ? std::round(t0) : std::floor(t0));
    span.s1 = static_cast<int>(NearWhole(t1) ? std::round(t1) : std::ceil(t1));
    const double perTexel = static_cast<double>(e1 - e0) / (t1 - t0);
    span.o0 = e0 - static_cast<int>(std::lround((t0 - span.s0) * perTexel));
    span.o1 = e1 + static_cast<int>(std::lround((span.s1 - t1) * perTexel));
    return span;
}

}  // namespace

bool SoftwareDraw::Piece(Texture* pixels, const AxisQuad& q, SDL_Color color, const SDL_Rect* clip) {
    if (!device_) return false;
    SDL_Rect area{};
    int x1 = 0, y1 = 0;
    if (!SnapEdge(q.left, view_.scaleX, view_.viewport.x, area.x) ||
        !SnapEdge(q.right, view_.scaleX, view_.viewport.x, x1) ||
        !SnapEdge(q.top, view_.scaleY, view_.viewport.y, area.y) ||
        !SnapEdge(q.bottom, view_.scaleY, view_.viewport.y, y1))
        return false;
    area.w = x1 - area.x;
    area.h = y1 - area.y;
    if (area.w <= 0 || area.h <= 0) return true;  // thinner than a pixel: nothing to see
    const SDL_Rect surfaceClip = SurfaceClip(clip);
    SDL_Rect visible{};
    if (!SDL_IntersectRect(&surfaceClip, &area, &visible)) return true;

    if (!pixels) {
        SDL_RenderFlush(device_);  // what SDL has queued lands first
        FillBlended(visible, color);
        return true;
    }
    SDL_Surface* image = pixels->Surface();
    if (!image || image->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    const double tw = pixels->Width(), th = pixels->Height();
    const double u0 = q.uLeft * tw, u1 = q.uRight * tw, v0 = q.vTop * th, v1 = q.vBottom * th;
    if (!(u1 >= u0) || !(v1 >= v0) || image->w <= 0 || image->h <= 0) return false;  // mirrored
    const Span xs = WholeTexels(u0, u1, area.x, area.x + area.w, image->w);
    const Span ys = WholeTexels(v0, v1, area.y, area.y + area.h, image->h);
    SDL_Rect src{xs.s0, ys.s0, xs.s1 - xs.s0, ys.s1 - ys.s0};
    const SDL_Rect whole{0, 0, image->w, image->h};
    if (!SDL_IntersectRect(&src, &whole, &src)) return true;
    const SDL_Rect out{xs.o0, ys.o0, xs.o1 - xs.o0, ys.o1 - ys.o0};
    if (out.w <= 0 || out.h <= 0) return true;

    SDL_RenderFlush(device_);
    ClipScope scope(target_, visible);
    if (out.w == src.w && out.h == src.h) return BlitOnto(*pixels, src, out, color);  // at its own size
    return StretchBlit(image, pixels->Id(), src, image->w, image->h, out, color, stretched_);
}

// Blended as SDL blends a filled rectangle: the colour premultiplied by its alpha over what is there.
void SoftwareDraw::FillBlended(const SDL_Rect& area, SDL_Color color) {
    const SDL_PixelFormat* f = target_->format;
    if (color.a == 255) {
        ClipScope scope(target_, area);
        SDL_Rect rect = area;
        SDL_FillRect(target_, &rect, SDL_MapRGBA(target_->format, color.r, color.g, color.b, 255));
        return;
    }
    if (color.a == 0) return;
    const uint32_t a = color.a, keep = 255 - a;
    const uint32_t r = color.r * a / 255, g = color.g * a / 255, b = color.b * a / 255;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) +
                                                static_cast<size_t>(y) * target_->pitch) +
                    area.x;
        for (int x = 0; x < area.w; ++x) {
            const uint32_t p = row[x];
            const uint32_t dr = (p & f->Rmask) >> f->Rshift, dg = (p & f->Gmask) >> f->Gshift;
            const uint32_t db = (p & f->Bmask) >> f->Bshift;
            uint32_t out = ((r + keep * dr / 255) << f->Rshift) | ((g + keep * dg / 255) << f->Gshift) |
                           ((b + keep * db / 255) << f->Bshift);
            if (f->Amask) {
                const uint32_t da = (p & f->Amask) >> f->Ashift;
                out |= (a + keep * da / 255) << f->Ashift;
            }
            row[x] = out;
        }
    }
}

}  // namespace eng::gfx
