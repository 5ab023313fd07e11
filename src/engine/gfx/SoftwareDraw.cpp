/*
 * Draws texture copies straight onto a software renderer's target surface, reusing its
 * intermediate images between calls. Begin checks that device and target fit together and works
 * out the letterboxed view; the copy path relies on that view and refuses work while no device is
 * set. Copy sends an unflipped image through CopyScaled and a mirrored one through CopyFlipped,
 * and both end in a blit, with a stretch before it where the sizes differ. The renderer's queue is
 * flushed before pixels reach the target, so the drawing order holds, and the target's clip rect
 * is changed just for the length of a draw.
 */
#include "engine/gfx/SoftwareDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include "engine/gfx/ModulatedBlit.h"
#include "engine/gfx/Texture.h"

namespace eng::gfx {

namespace {

// 8 bits per channel with alpha: the only kind of pixels mirrored here.
bool IsRgba8888(const SDL_PixelFormat* f) {
    // A loss of 0 means the channel has its full 8 bits. The order of the channels is left open,
    // so RGBA32 and ARGB8888 both pass.
    return f && f->BitsPerPixel == 32 && f->Amask != 0 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 &&
           f->Aloss == 0;
}

// Copies the w x h pixels at (x, y) of `from` into the top-left of `to`, converting the channel layout and
// mirroring as asked: the exact result of SDL's unblended conversion blit followed by its flip.
void CopyMirrored(const SDL_Surface* from, int x, int y, int w, int h, SDL_Surface* to, bool mirrorX,
                  bool mirrorY) {
    const SDL_PixelFormat* a = from->format;
    const SDL_PixelFormat* b = to->format;
    const bool sameLayout = a->format == b->format;
    for (int row = 0; row < h; ++row) {
        // The pitch counts bytes and may be larger than the row's pixels, so rows are stepped in
        // bytes and only then is x added in pixels.
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                           static_cast<size_t>(y + row) * from->pitch) +
                         x;
        const int outRow = mirrorY ? h - 1 - row : row;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) +
                                                static_cast<size_t>(outRow) * to->pitch);
        for (int col = 0; col < w; ++col) {
            uint32_t p = in[col];
            if (!sameLayout) {
                // Both layouts have 8 bits per channel, so moving the bits to their new shifts
                // converts exactly, with no scaling.
                const uint32_t r = (p & a->Rmask) >> a->Rshift, g = (p & a->Gmask) >> a->Gshift;
                const uint32_t bl = (p & a->Bmask) >> a->Bshift, al = (p & a->Amask) >> a->Ashift;
                p = (r << b->Rshift) | (g << b->Gshift) | (bl << b->Bshift) | (al << b->Ashift);
            }
            // With w = 4 a mirrored row sends column 0 to 3 and column 1 to 2.
            out[mirrorX ? w - 1 - col : col] = p;
        }
    }
}

}  // namespace

SoftwareDraw::ClipScope::ClipScope(SDL_Surface* target, const SDL_Rect& clip) : target_(target) {
    SDL_GetClipRect(target_, &saved_);
    SDL_SetClipRect(target_, &clip);
}

SoftwareDraw::ClipScope::~ClipScope() {
    SDL_SetClipRect(target_, &saved_);
}

SoftwareDraw::SoftwareDraw()
    : stretched_(SDL_PIXELFORMAT_RGBA32),
      imageSame_(SDL_PIXELFORMAT_RGBA32),
      imageArgb_(SDL_PIXELFORMAT_ARGB8888),
      stretchedArgb_(SDL_PIXELFORMAT_ARGB8888) {}

SoftwareDraw::~SoftwareDraw() {
    Release();
}

// ---- frame ----

bool SoftwareDraw::Begin(SDL_Renderer* device, SDL_Surface* target, int logicalWidth, int logicalHeight) {
    // Cleared before the checks, so that after a failed Begin CanCopyFrom says no and the caller
    // falls back to SDL, even though the target and view of an earlier frame are still stored.
    device_ = nullptr;
    if (!device || !target || target->format->BytesPerPixel != 4 || logicalWidth <= 0 || logicalHeight <= 0)
        return false;
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(device, &outW, &outH) != 0 || outW != target->w || outH != target->h)
        return false;
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(device, &lw, &lh);
    if (lw != logicalWidth || lh != logicalHeight || SDL_RenderGetIntegerScale(device)) return false;

    // The letterboxed view exactly as SDL places it for a logical size (integer pixel viewport).
    View v;
    // The wider shape decides where the bars go. A logical 640x360 on a 1280x1024 output has want
    // > have: the scale is 2, the viewport 720 high and its y (1024 - 720) / 2 = 152. A logical
    // 800x600 on 1600x900 takes the last branch: scale 1.5, width 1200, x = 200.
    const float want = static_cast<float>(logicalWidth) / static_cast<float>(logicalHeight);
    const float have = static_cast<float>(outW) / static_cast<float>(outH);
    float scale = 1.f;
    if (std::fabs(want - have) < 0.0001f) {
        scale = static_cast<float>(outW) / static_cast<float>(logicalWidth);
        v.viewport = {0, 0, outW, outH};
    } else if (want > have) {
        scale = static_cast<float>(outW) / static_cast<float>(logicalWidth);
        v.viewport.w = outW;
        v.viewport.h = static_cast<int>(std::floor(static_cast<float>(logicalHeight) * scale));
        v.viewport.y = (outH - v.viewport.h) / 2;
    } else {
        scale = static_cast<float>(outH) / static_cast<float>(logicalHeight);
        v.viewport.h = outH;
        v.viewport.w = static_cast<int>(std::floor(static_cast<float>(logicalWidth) * scale));
        v.viewport.x = (outW - v.viewport.w) / 2;
    }
    v.scaleX = v.scaleY = scale;
    // Cross-check with what the device reports (it keeps the viewport in doubles and hands it out in
    // logical px, truncated).
    float sx = 0, sy = 0;
    SDL_RenderGetScale(device, &sx, &sy);
    SDL_Rect reported{};
    SDL_RenderGetViewport(device, &reported);
    const SDL_Rect expected{static_cast<int>(v.viewport.x / static_cast<double>(sx)),
                            static_cast<int>(v.viewport.y / static_cast<double>(sy)),
                            static_cast<int>(v.viewport.w / static_cast<double>(sx)),
                            static_cast<int>(v.viewport.h / static_cast<double>(sy))};
    // The scales are compared exactly on purpose: the copies below truncate scaled positions, so
    // even a tiny difference could move an edge by a pixel.
    if (sx != v.scaleX || sy != v.scaleY || !SDL_RectEquals(&reported, &expected)) return false;

    if (triangleSurface_ &&
        (target != target_ || triangleSurface_->w != outW || triangleSurface_->h != outH ||
         logicalW_ != logicalWidth || logicalH_ != logicalHeight)) {
        // The renderer goes before the surface it draws into. Both pointers are nulled so that
        // Release does not free them again.
        SDL_DestroyRenderer(triangleRenderer_);
        SDL_FreeSurface(triangleSurface_);
        triangleRenderer_ = nullptr;
        triangleSurface_ = nullptr;
    }
    // State is stored only once nothing can fail any more, so kept_ moves on by one frame for each
    // Begin that succeeds.
    device_ = device;
    target_ = target;
    kept_.NextFrame();
    logicalW_ = logicalWidth;
    logicalH_ = logicalHeight;
    view_ = v;
    return true;
}

void SoftwareDraw::Release() {
    // Safe to repeat, since the pointers are nulled after freeing; the destructor runs this again
    // after an explicit call.
    if (triangleRenderer_) SDL_DestroyRenderer(triangleRenderer_);
    if (triangleSurface_) SDL_FreeSurface(triangleSurface_);
    triangleRenderer_ = nullptr;
    triangleSurface_ = nullptr;
    for (ScratchSurface* s : {&stretched_, &imageSame_, &imageArgb_, &stretchedArgb_}) s->Release();
    kept_.Release();
    device_ = nullptr;
    target_ = nullptr;
}

SDL_Rect SoftwareDraw::SurfaceClip(const SDL_Rect* clip) const {
    if (!clip) return view_.viewport;
    // SDL scales the clip rect (in doubles), floors its corner, truncates its size and keeps it inside
    // the viewport.
    const double sx = view_.scaleX, sy = view_.scaleY;
    // At scale 1.5 with the viewport at (200, 0), a clip of (10, 10, 100, 50) becomes (215, 15,
    // 150, 75). Floor and truncation differ for a corner left of the view: -1 scales to -1.5 and
    // lands on -2, not -1.
    const SDL_Rect scaled{static_cast<int>(std::floor(clip->x * sx)) + view_.viewport.x,
                          static_cast<int>(std::floor(clip->y * sy)) + view_.viewport.y,
                          static_cast<int>(clip->w * sx), static_cast<int>(clip->h * sy)};
    SDL_Rect out{};
    // A clip that misses the viewport gives an empty rect, which lets nothing through when set on
    // the target.
    if (!SDL_IntersectRect(&view_.viewport, &scaled, &out)) return SDL_Rect{0, 0, 0, 0};
    return out;
}

// ---- copies ----

bool SoftwareDraw::CanCopyFrom(SDL_Texture* texture, Texture& pixels) const {
    const SDL_Surface* surface = pixels.Surface();
    // The stretch intermediate has to share the image's format, because SDL's soft stretch works
    // only between equal formats. The size check below makes texels and surface pixels correspond
    // one to one.
    if (!device_ || !texture || !surface || surface->format->format != stretched_.Format() ||
        !IsRgba8888(surface->format))
        return false;
    Uint32 format = 0;
    int w = 0, h = 0;
    return SDL_QueryTexture(texture, &format, nullptr, &w, &h) == 0 && format == surface->format->format &&
           w == surface->w && h == surface->h;
}

bool SoftwareDraw::Copy(SDL_Texture* texture, Texture& pixels, SDL_Rect src, const SDL_FRect& dst,
                        SDL_Color mod, int flip, const SDL_Rect* clip) {
    if (!CanCopyFrom(texture, pixels)) return false;
    // SDL first keeps the source inside the texture.
    const SDL_Rect whole{0, 0, pixels.Width(), pixels.Height()};
    // Only the source shrinks; the destination keeps its size. A source 10 wide at x = 60 of a 64
    // wide texture is cut to 4 texels, which are then spread over the full destination. True here
    // means handled, so the caller does not draw it again.
    if (!SDL_IntersectRect(&src, &whole, &src)) return true;  // nothing of the texture: SDL draws nothing
    return flip == SDL_FLIP_NONE ? CopyScaled(pixels, src, dst, mod, clip)
                                 : CopyFlipped(pixels.Surface(), src, dst, mod, flip, clip);
}

bool SoftwareDraw::CopyScaled(Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color mod,
                              const SDL_Rect* clip) {
    // The visible area in logical px. It starts at 0 because dst does not yet include the
    // viewport's offset, which is added after scaling.
    const SDL_FRect view{0.f, 0.f, static_cast<float>(view_.viewport.w) / view_.scaleX,
                         static_cast<float>(view_.viewport.h) / view_.scaleY};
    if (!SDL_HasIntersectionF(&dst, &view)) return true;  // outside the view: SDL draws nothing
    // Position and size are truncated separately. With scale 1.5 and the viewport at x = 200,
    // dst.x = 10.5 gives 15 + 200 = 215, and a width of 33.5 gives 50.25, cut to 50.
    const SDL_Rect out{static_cast<int>(dst.x * view_.scaleX) + view_.viewport.x,
                       static_cast<int>(dst.y * view_.scaleY) + view_.viewport.y,
                       static_cast<int>(dst.w * view_.scaleX), static_cast<int>(dst.h * view_.scaleY)};
    SDL_Surface* pixels = texture.Surface();
    if (out.w == src.w && out.h == src.h) {  // a plain blit
        SDL_RenderFlush(device_);            // what SDL has queued lands first
        ClipScope scope(target_, SurfaceClip(clip));
        return BlitOnto(texture, src, out, mod);
    }
    if (out.w <= 0 || out.h <= 0) return true;
    SDL_RenderFlush(device_);
    ClipScope scope(target_, SurfaceClip(clip));
    if (out.x < 0 || out.y < 0 || out.x + out.w > target_->w || out.y + out.h > target_->h) {
        // Partly off the surface: SDL stretches the whole source first, then blits what shows.
        ScratchSurface* image = Stretched(pixels, texture.Id(), src, out.w, out.h, stretched_);
        if (!image) return false;
        BlitOnto(*image, {0, 0, out.w, out.h}, out, mod);
        return true;
    }
    return StretchBlit(pixels, texture.Id(), src, pixels->w, pixels->h, out, mod, stretched_);
}

// SDL's linear scaled blit of a blending source: the source rect is clipped along with the destination
// (to the image's bounds and the target's clip rect, in doubles, then rounded), the clipped part stretched
// into an intermediate and that blitted with the modulation.
ScratchSurface* SoftwareDraw::Stretched(SDL_Surface* image, uint64_t imageId, const SDL_Rect& from, int w,
                                        int h, ScratchSurface& scratch) {
    bool fresh = false;
    // Looks for this exact stretch first: the same image, source rect and output size. The scratch
    // surface steps in when kept_ has none to give, and always has to be filled, as its pixels
    // come from some earlier draw.
    ScratchSurface* into = kept_.Get({imageId, from, w, h}, fresh);
    if (!into) {
        if (!scratch.Reserve(w, h)) return nullptr;
        into = &scratch;
        fresh = true;
    }
    // A kept image that is not fresh already holds the result, so the stretch is skipped.
    if (fresh) {
        SDL_Rect source = from, to{0, 0, w, h};
        SDL_SoftStretchLinear(image, &source, into->Plain(), &to);
        // Worth knowing for one that is kept: an opaque image is blitted as a copy.
        into->SetOpaque(into != &scratch && into->ScanOpaque(w, h));
    }
    return into;
}

namespace {
bool Modulates(SDL_Color m) {
    return m.r != 255 || m.g != 255 || m.b != 255 || m.a != 255;
}
}  // namespace

// The rects come by value because SDL_BlitSurface writes the clipped result back into the
// destination rect; the caller's copy stays as it was.
bool SoftwareDraw::BlitOnto(Texture& pixels, SDL_Rect from, SDL_Rect to, SDL_Color mod) {
    if (Modulates(mod) && CanBlitModulated(pixels.Surface(), target_)) {
        BlitModulated(pixels.Surface(), from, target_, to, mod);
        return true;
    }
    SDL_Surface* source = pixels.BlitSource(mod);
    if (!source) return false;
    SDL_BlitSurface(source, &from, target_, &to);
    return true;
}

void SoftwareDraw::BlitOnto(ScratchSurface& pixels, SDL_Rect from, SDL_Rect to, SDL_Color mod) {
    // SDL blends an opaque pixel by copying it.
    if (pixels.Opaque() && !Modulates(mod) && CanBlitModulated(pixels.Plain(), target_) &&
        pixels.Format() == target_->format->format) {
        // Copying raw pixels needs equal formats on both sides and no modulation, hence the
        // conditions above.
        CopyOpaque(pixels.Plain(), from, target_, to);
        return;
    }
    if (Modulates(mod) && CanBlitModulated(pixels.Plain(), target_)) {
        BlitModulated(pixels.Plain(), from, target_, to, mod);
        return;
    }
    // Modulated picks the surface that matches the kind of modulation, and that surface has alpha
    // blending set.
    SDL_BlitSurface(pixels.Modulated(mod), &from, target_, &to);
}

bool SoftwareDraw::StretchBlit(SDL_Surface* image, uint64_t imageId, const SDL_Rect& from, int imageW,
                               int imageH, const SDL_Rect& to, SDL_Color mod, ScratchSurface& stretched) {
    // Output px per source px. Cutting one rect moves the matching edge of the other by this
    // factor, so the visible part of the image stays where it was.
    const double scaleW = static_cast<double>(to.w) / from.w, scaleH = static_cast<double>(to.h) / from.h;
    double dx0 = to.x, dy0 = to.y, dx1 = dx0 + to.w, dy1 = dy0 + to.h;
    double sx0 = from.x, sy0 = from.y, sx1 = sx0 + from.w, sy1 = sy0 + from.h;
    // At a scale of 3, a source starting 2 px before the image (sx0 = -2) moves the destination's
    // left edge 6 px to the right.
    if (sx0 < 0) {
        dx0 -= sx0 * scaleW;
        sx0 = 0;
    }
    if (sx1 > imageW) {
        dx1 -= (sx1 - imageW) * scaleW;
        sx1 = imageW;
    }
    if (sy0 < 0) {
        dy0 -= sy0 * scaleH;
        sy0 = 0;
    }
    if (sy1 > imageH) {
        dy1 -= (sy1 - imageH) * scaleH;
        sy1 = imageH;
    }
    // This is the rect set by the caller's ClipScope, so the scope has to be alive during this
    // call. Edges are made relative to it, which turns the tests below into comparisons with 0 and
    // with its size.
    const SDL_Rect& c = target_->clip_rect;
    dx0 -= c.x;
    dx1 -= c.x;
    dy0 -= c.y;
    dy1 -= c.y;
    // The reverse of the step above: 6 px cut off on the left at a scale of 3 skip 2 source px.
    if (dx0 < 0) {
        sx0 -= dx0 / scaleW;
        dx0 = 0;
    }
    if (dx1 > c.w) {
        sx1 -= (dx1 - c.w) / scaleW;
        dx1 = c.w;
    }
    if (dy0 < 0) {
        sy0 -= dy0 / scaleH;
        dy0 = 0;
    }
    if (dy1 > c.h) {
        sy1 -= (dy1 - c.h) / scaleH;
        dy1 = c.h;
    }
    dx0 += c.x;
    dx1 += c.x;
    dy0 += c.y;
    dy1 += c.y;
    // Sizes are rounded from the exact difference and not from the rounded ends: edges at 1.4 and
    // 3.6 give a width of round(2.2) = 2, where the ends 1 and 4 would give 3.
    SDL_Rect fromClipped{static_cast<int>(std::round(sx0)), static_cast<int>(std::round(sy0)),
                         static_cast<int>(std::round(sx1 - sx0)), static_cast<int>(std::round(sy1 - sy0))};
    SDL_Rect toClipped{static_cast<int>(std::round(dx0)), static_cast<int>(std::round(dy0)),
                       static_cast<int>(std::round(dx1 - dx0)), static_cast<int>(std::round(dy1 - dy0))};
    const SDL_Rect bounds{0, 0, imageW, imageH};
    // Rounding can push an edge just past the image or the clip rect, so both rects are cut back.
    // The intermediate is then never read or drawn outside them.
    SDL_IntersectRect(&bounds, &fromClipped, &fromClipped);
    SDL_IntersectRect(&c, &toClipped, &toClipped);
    if (toClipped.w <= 0 || toClipped.h <= 0 || fromClipped.w <= 0 || fromClipped.h <= 0) return true;
    ScratchSurface* stretchedImage =
        Stretched(image, imageId, fromClipped, toClipped.w, toClipped.h, stretched);
    if (!stretchedImage) return false;
    BlitOnto(*stretchedImage, {0, 0, toClipped.w, toClipped.h}, toClipped, mod);
    return true;
}

// SDL draws a flipped copy at the logical size first (with the viewport offset added to the logical
// position), mirrors it, then scales that image to the output.
bool SoftwareDraw::CopyFlipped(SDL_Surface* pixels, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color mod,
                               int flip, const SDL_Rect* clip) {
    const SDL_Rect logical{static_cast<int>(dst.x) + view_.viewport.x,
                           static_cast<int>(dst.y) + view_.viewport.y, static_cast<int>(dst.w),
                           static_cast<int>(dst.h)};
    if (logical.w <= 0 || logical.h <= 0) return true;
    const bool mirrorX = (flip & SDL_FLIP_HORIZONTAL) != 0, mirrorY = (flip & SDL_FLIP_VERTICAL) != 0;
    const bool wholeTexture = src.x == 0 && src.y == 0 && src.w == pixels->w && src.h == pixels->h &&
                              logical.w == src.w && logical.h == src.h;
    // The whole texture at its own size is mirrored as it is; anything else goes through ARGB8888.
    ScratchSurface& image = wholeTexture ? imageSame_ : imageArgb_;
    // The second stretch reads from `image`, so its intermediate has to be of the same format as
    // the one chosen there.
    ScratchSurface& stretched = wholeTexture ? stretched_ : stretchedArgb_;
    if (!image.Reserve(logical.w, logical.h)) return false;
    if (logical.w == src.w && logical.h == src.h) {
        CopyMirrored(pixels, src.x, src.y, src.w, src.h, image.Plain(), mirrorX, mirrorY);
    } else {
        // This first stretch reads the texture's own pixels and therefore uses stretched_
        // whichever image was chosen; CopyMirrored converts the layout afterwards. By the time
        // StretchBlit runs, the result has left stretched_.
        if (!stretched_.Reserve(logical.w, logical.h)) return false;
        SDL_Rect from = src, to{0, 0, logical.w, logical.h};
        SDL_SoftStretchLinear(pixels, &from, stretched_.Plain(), &to);
        CopyMirrored(stretched_.Plain(), 0, 0, logical.w, logical.h, image.Plain(), mirrorX, mirrorY);
    }
    // Size is truncated twice on this path, once to logical px and once here. A width of 33.5 at
    // scale 1.5 becomes 33, then 49.5, cut to 49, where the unflipped path gives 50.
    const SDL_Rect out{static_cast<int>(static_cast<float>(logical.x) * view_.scaleX),
                       static_cast<int>(static_cast<float>(logical.y) * view_.scaleY),
                       static_cast<int>(static_cast<float>(logical.w) * view_.scaleX),
                       static_cast<int>(static_cast<float>(logical.h) * view_.scaleY)};
    if (out.w <= 0 || out.h <= 0) return true;
    SDL_RenderFlush(device_);
    ClipScope scope(target_, SurfaceClip(clip));
    SDL_Rect all{0, 0, logical.w, logical.h};
    if (out.w == logical.w && out.h == logical.h) {
        BlitOnto(image, all, out, mod);
        return true;
    }
    // Id 0 because the mirrored image is overwritten by later flipped copies, so a stretch of it
    // must not be kept under a texture's id.
    return StretchBlit(image.Plain(), 0, all, logical.w, logical.h, out, mod, stretched);
}

}  // namespace eng::gfx
