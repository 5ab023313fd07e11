#include "engine/gfx/ModulatedBlit.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace eng::gfx {

namespace {

bool FullChannels(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0;
}

bool OneOf(Uint32 format, std::initializer_list<Uint32> formats) {
    for (Uint32 f : formats)
        if (f == format) return true;
    return false;
}

struct Channels {
    int r, g, b, a;  // bit shifts
};
constexpr Channels RgbaShifts() {
    // SDL_PIXELFORMAT_RGBA32: bytes R, G, B, A in memory.
    return SDL_BYTEORDER == SDL_BIG_ENDIAN ? Channels{24, 16, 8, 0} : Channels{0, 8, 16, 24};
}

// x / 255 rounded down, for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

struct Rows {
    const uint8_t* src;
    int srcPitch;
    uint8_t* dst;
    int dstPitch;
    int w, h;
};

// SDL's modulated blend, pixel by pixel: the source modulated, premultiplied by its alpha, over the
// destination. `kFixed`: the shifts are RgbaShifts() (constants the compiler folds).
template <bool kFixed>
void BlendRows(const Rows& rows, Channels inShifts, Channels outShifts, SDL_Color mod, bool hasAlpha) {
    const Channels in = kFixed ? RgbaShifts() : inShifts;
    const Channels out = kFixed ? RgbaShifts() : outShifts;
    const uint32_t mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
    for (int row = 0; row < rows.h; ++row) {
        const auto* s =
            reinterpret_cast<const uint32_t*>(rows.src + static_cast<size_t>(row) * rows.srcPitch);
        auto* d = reinterpret_cast<uint32_t*>(rows.dst + static_cast<size_t>(row) * rows.dstPitch);
        // Branch-free, so that the compiler can vectorise it: alpha 0 and 255 come out of the same
        // arithmetic exactly (the destination kept, the source copied).
        for (int col = 0; col < rows.w; ++col) {
            const uint32_t p = s[col];
            const uint32_t sa = Div255(((p >> in.a) & 0xFF) * ma);
            const uint32_t sr = Div255(Div255(((p >> in.r) & 0xFF) * mr) * sa);
            const uint32_t sg = Div255(Div255(((p >> in.g) & 0xFF) * mg) * sa);
            const uint32_t sb = Div255(Div255(((p >> in.b) & 0xFF) * mb) * sa);
            const uint32_t keep = 255 - sa;
            const uint32_t q = d[col];
            uint32_t result = ((sr + Div255(keep * ((q >> out.r) & 0xFF))) << out.r) |
                              ((sg + Div255(keep * ((q >> out.g) & 0xFF))) << out.g) |
                              ((sb + Div255(keep * ((q >> out.b) & 0xFF))) << out.b);
            if (hasAlpha) result |= (sa + Div255(keep * ((q >> out.a) & 0xFF))) << out.a;
            d[col] = result;
        }
    }
}

// Clipped as SDL_UpperBlit clips: the source to its surface, then the destination to the clip rect.
// False when nothing is left.
bool ClipBlit(const SDL_Surface* from, SDL_Rect& f, const SDL_Surface* to, SDL_Rect& t) {
    if (f.x < 0) {
        f.w += f.x;
        t.x -= f.x;
        f.x = 0;
    }
    if (f.y < 0) {
        f.h += f.y;
        t.y -= f.y;
        f.y = 0;
    }
    if (f.w > from->w - f.x) f.w = from->w - f.x;
    if (f.h > from->h - f.y) f.h = from->h - f.y;
    const SDL_Rect& clip = to->clip_rect;
    if (int d = clip.x - t.x; d > 0) {
        f.x += d;
        f.w -= d;
        t.x += d;
    }
    if (int d = t.x + f.w - clip.x - clip.w; d > 0) f.w -= d;
    if (int d = clip.y - t.y; d > 0) {
        f.y += d;
        f.h -= d;
        t.y += d;
    }
    if (int d = t.y + f.h - clip.y - clip.h; d > 0) f.h -= d;
    return f.w > 0 && f.h > 0;
}

}  // namespace

bool CanBlitModulated(const SDL_Surface* from, const SDL_Surface* to) {
    if (!from || !to || !FullChannels(from->format) || !FullChannels(to->format)) return false;
    if (SDL_MUSTLOCK(from) || SDL_MUSTLOCK(to)) return false;
    return OneOf(from->format->format, {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888,
                                        SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_BGRA8888}) &&
           OneOf(to->format->format, {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888,
                                      SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_XBGR8888});
}

void BlitModulated(const SDL_Surface* from, SDL_Rect f, SDL_Surface* to, SDL_Rect t, SDL_Color mod) {
    if (!ClipBlit(from, f, to, t)) return;

    const SDL_PixelFormat* a = from->format;
    const SDL_PixelFormat* b = to->format;
    const Channels in{a->Rshift, a->Gshift, a->Bshift, a->Ashift};
    const Channels out{b->Rshift, b->Gshift, b->Bshift, b->Ashift};
    const auto* src =
        static_cast<const uint8_t*>(from->pixels) + static_cast<size_t>(f.y) * from->pitch + f.x * 4;
    auto* dst = static_cast<uint8_t*>(to->pixels) + static_cast<size_t>(t.y) * to->pitch + t.x * 4;
    const Rows rows{src, from->pitch, dst, to->pitch, f.w, f.h};
    // The renderer's own layout (RGBA32 onto RGBA32) with its shifts known to the compiler; any other by
    // the formats' shifts.
    if (from->format->format == SDL_PIXELFORMAT_RGBA32 && to->format->format == SDL_PIXELFORMAT_RGBA32)
        BlendRows<true>(rows, RgbaShifts(), RgbaShifts(), mod, true);
    else
        BlendRows<false>(rows, in, out, mod, b->Amask != 0);
}

void CopyOpaque(const SDL_Surface* from, SDL_Rect f, SDL_Surface* to, SDL_Rect t) {
    if (!ClipBlit(from, f, to, t)) return;
    for (int row = 0; row < f.h; ++row)
        std::memcpy(static_cast<uint8_t*>(to->pixels) + static_cast<size_t>(t.y + row) * to->pitch + t.x * 4,
                    static_cast<const uint8_t*>(from->pixels) + static_cast<size_t>(f.y + row) * from->pitch +
                        f.x * 4,
                    static_cast<size_t>(f.w) * 4);
}

}  // namespace eng::gfx
