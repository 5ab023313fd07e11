#pragma once
// Pixels kept on the CPU (an RGBA32 SDL_Surface, straight alpha) and uploaded to the open renderer's
// device on first draw. Surviving a renderer close/reopen: the upload is redone for a new device.
// Write the pixels before the first draw only: the software renderer also blits from the CPU copy.
#include <SDL_pixels.h>
#include <cstdint>
#include <memory>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng::gfx {

class Texture {
  public:
    // Takes ownership of `surface` (converted to RGBA32 when it is not). Null for a null surface.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }    // pixels
    int Height() const { return height_; }  // pixels
    SDL_Surface* Surface() const { return surface_; }
    // Unique to this texture for the life of the process (never reused): what caches of its pixels key on.
    uint64_t Id() const { return id_; }

    // The device texture on `device` (generation `generation`), created on first use; null on failure.
    SDL_Texture* Upload(SDL_Renderer* device, uint32_t generation);

    // The pixels as a blending blit source with this colour/alpha modulation (the software renderer's
    // own blits). One surface per modulation state, sharing the pixels: switching a surface's state on or
    // off makes SDL rebuild its blit mapping, which allocates. Null when SDL refuses.
    SDL_Surface* BlitSource(SDL_Color mod);

  private:
    explicit Texture(SDL_Surface* surface);

    SDL_Surface* surface_ = nullptr;
    SDL_Surface* blitSources_[4] = {};  // by (colour modulated, alpha modulated), made on first use
    SDL_Texture* uploaded_ = nullptr;
    uint32_t uploadedGeneration_ = 0;  // the device generation `uploaded_` belongs to
    int width_ = 0;
    int height_ = 0;
    uint64_t id_ = 0;
};

}  // namespace eng::gfx
