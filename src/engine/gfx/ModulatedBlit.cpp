#include "engine/gfx/ModulatedBlit.h"

#include <cstdint>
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
    // Clipped as SDL_UpperBlit does: the source to its surface, then the destination to the clip rect.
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
    if (f.w <= 0 || f.h <= 0) return;

    const SDL_PixelFormat* a = from->format;
    const SDL_PixelFormat* b = to->format;
    const uint32_t mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
    const bool hasAlpha = b->Amask != 0;
    const uint32_t rgbMask = b->Rmask | b->Gmask | b->Bmask;
    for (int row = 0; row < f.h; ++row) {
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                           static_cast<size_t>(f.y + row) * from->pitch) +
                         f.x;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) +
                                                static_cast<size_t>(t.y + row) * to->pitch) +
                    t.x;
        for (int col = 0; col < f.w; ++col) {
            const uint32_t s = in[col];
            uint32_t sa = ((s >> a->Ashift) & 0xFF) * ma / 255;
            if (sa == 0) {  // the colour stays; SDL writes a pixel without alpha with its unused byte 0
                if (!hasAlpha) out[col] &= rgbMask;
                continue;
            }
            uint32_t sr = ((s >> a->Rshift) & 0xFF) * mr / 255;
            uint32_t sg = ((s >> a->Gshift) & 0xFF) * mg / 255;
            uint32_t sb = ((s >> a->Bshift) & 0xFF) * mb / 255;
            if (sa == 255) {
                out[col] = (sr << b->Rshift) | (sg << b->Gshift) | (sb << b->Bshift) |
                           (hasAlpha ? 0xFFu << b->Ashift : 0u);
                continue;
            }
            sr = sr * sa / 255;
            sg = sg * sa / 255;
            sb = sb * sa / 255;
            const uint32_t keep = 255 - sa;
            const uint32_t d = out[col];
            const uint32_t dr = sr + keep * ((d >> b->Rshift) & 0xFF) / 255;
            const uint32_t dg = sg + keep * ((d >> b->Gshift) & 0xFF) / 255;
            const uint32_t db = sb + keep * ((d >> b->Bshift) & 0xFF) / 255;
            uint32_t p = (dr << b->Rshift) | (dg << b->Gshift) | (db << b->Bshift);
            if (hasAlpha) p |= (sa + keep * ((d >> b->Ashift) & 0xFF) / 255) << b->Ashift;
            out[col] = p;
        }
    }
}

}  // namespace eng::gfx
