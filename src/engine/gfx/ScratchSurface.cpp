/*
 * Keeps one pixel buffer and four SDL surfaces that point into it, so pixels written through one
 * surface show through the others. Reserve has to succeed before a surface can be had; Modulated
 * then picks one by the kind of modulation and sets its values. The surfaces do not own the
 * pixels, so they are freed before the buffer is replaced.
 */
#include "engine/gfx/ScratchSurface.h"

#include <algorithm>

namespace eng::gfx {

ScratchSurface::ScratchSurface(uint32_t pixelFormat) : format_(pixelFormat) {}

ScratchSurface::~ScratchSurface() {
    FreeViews();
}

void ScratchSurface::FreeViews() {
    for (SDL_Surface*& view : views_) {
        if (view) SDL_FreeSurface(view);
        view = nullptr;
    }
}

void ScratchSurface::Release() {
    FreeViews();
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint32_t>().swap(pixels_);
    width_ = height_ = 0;
}

bool ScratchSurface::Reserve(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    if (w <= width_ && h <= height_) return true;
    // Round up so that a slowly growing item does not regrow the buffer every frame.
    const int newW = std::max(width_, (w + 63) / 64 * 64), newH = std::max(height_, (h + 63) / 64 * 64);
    // The product is taken in 64 bits because it could overflow an int. A refusal here leaves the
    // old buffer and its surfaces usable.
    if (static_cast<int64_t>(newW) * newH > kMaxPixels) return false;
    FreeViews();
    pixels_.assign(static_cast<size_t>(newW) * newH, 0u);
    width_ = newW;
    height_ = newH;
    for (SDL_Surface*& view : views_) {
        view = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), newW, newH, 32, newW * 4, format_);
        if (!view) {
            FreeViews();
            width_ = height_ = 0;
            return false;
        }
        SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_BLEND);
    }
    // Each view carries its modulation state for good: its flags never change, so neither does its mapping.
    SDL_SetSurfaceColorMod(views_[1], 254, 254, 254);
    SDL_SetSurfaceAlphaMod(views_[2], 254);
    SDL_SetSurfaceColorMod(views_[3], 254, 254, 254);
    SDL_SetSurfaceAlphaMod(views_[3], 254);
    return true;
}

bool ScratchSurface::ScanOpaque(int w, int h) const {
    const SDL_PixelFormat* f = views_[0] ? views_[0]->format : nullptr;
    // Without an alpha mask the test below would pass for any pixel.
    if (!f || f->Amask == 0 || w > width_ || h > height_) return false;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = &pixels_[static_cast<size_t>(y) * width_];
        for (int x = 0; x < w; ++x)
            if ((row[x] & f->Amask) != f->Amask) return false;
    }
    return true;
}

SDL_Surface* ScratchSurface::Modulated(SDL_Color mod) {
    const bool colour = mod.r != 255 || mod.g != 255 || mod.b != 255;
    const bool alpha = mod.a != 255;
    // A mod of (200, 255, 255, 128) needs both kinds and picks index 3; plain white picks 0.
    SDL_Surface* view = views_[(colour ? 1 : 0) | (alpha ? 2 : 0)];
    if (!view) return nullptr;
    if (colour) SDL_SetSurfaceColorMod(view, mod.r, mod.g, mod.b);
    if (alpha) SDL_SetSurfaceAlphaMod(view, mod.a);
    return view;
}

}  // namespace eng::gfx
