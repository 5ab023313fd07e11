/*
 * Owns a CPU surface and lends it out in two forms: a device texture for SDL's renderer and
 * modulated views for software blits. FromSurface brings the pixels to RGBA32 before construction.
 * The device texture is tied to a device generation, which decides both when to upload again and
 * whether the destructor may free it.
 */
#include "engine/gfx/Texture.h"

#include <SDL.h>
#include <atomic>
#include "engine/core/Log.h"
#include "engine/gfx/Renderer.h"

namespace eng::gfx {

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        // The source is freed whether or not the conversion worked, so the caller's pointer is
        // dead after this call.
        SDL_FreeSurface(surface);
        if (!converted) return nullptr;
        surface = converted;
    }
    return std::shared_ptr<Texture>(new Texture(surface));
}

namespace {
std::atomic<uint64_t> g_nextId{1};
}  // namespace

Texture::Texture(SDL_Surface* surface)
    : surface_(surface), width_(surface->w), height_(surface->h), id_(g_nextId.fetch_add(1)) {}

Texture::~Texture() {
    // A texture of an earlier device was freed with that device; only the live one is ours to free.
    if (uploaded_ && uploadedGeneration_ == Renderer::DeviceGeneration()) SDL_DestroyTexture(uploaded_);
    // The views borrow surface_'s pixels, so they are freed before it.
    for (SDL_Surface* view : blitSources_)
        if (view) SDL_FreeSurface(view);
    SDL_FreeSurface(surface_);
}

SDL_Surface* Texture::BlitSource(SDL_Color mod) {
    const bool colour = mod.r != 255 || mod.g != 255 || mod.b != 255;
    const bool alpha = mod.a != 255;
    // Bit 0 stands for colour and bit 1 for alpha: a mod of (255, 255, 255, 128) picks slot 2.
    SDL_Surface*& view = blitSources_[(colour ? 1 : 0) | (alpha ? 2 : 0)];
    if (!view) {
        view = SDL_CreateRGBSurfaceWithFormatFrom(surface_->pixels, width_, height_, 32, surface_->pitch,
                                                  surface_->format->format);
        if (!view) return nullptr;
        SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_BLEND);
    }
    SDL_SetSurfaceColorMod(view, mod.r, mod.g, mod.b);
    SDL_SetSurfaceAlphaMod(view, mod.a);
    return view;
}

SDL_Texture* Texture::Upload(SDL_Renderer* device, uint32_t generation) {
    // The generation is recorded even when the upload fails, so a refusal is logged once per
    // device and not on every draw.
    if (uploadedGeneration_ == generation) return uploaded_;  // null: this device refused it once already
    uploaded_ = SDL_CreateTextureFromSurface(device, surface_);
    uploadedGeneration_ = generation;
    if (!uploaded_) {
        Log::Errorf("gfx: texture upload ({}x{}) failed: {}", width_, height_, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(uploaded_, SDL_ScaleModeLinear);
    return uploaded_;
}

}  // namespace eng::gfx
