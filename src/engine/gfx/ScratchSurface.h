#pragma once
// A pixel buffer kept across frames for the software renderer's intermediate images, seen through one SDL
// surface per modulation state. SDL rebuilds a surface's blit mapping (and allocates) whenever colour or
// alpha modulation switches on or off, so each state keeps a surface of its own, and every surface is
// only ever blitted to one target. Internal to gfx; frame-loop thread only.
#include <SDL.h>
#include <cstdint>
#include <vector>

namespace eng::gfx {

class ScratchSurface {
  public:
    explicit ScratchSurface(uint32_t pixelFormat);  // a 32-bit SDL_PIXELFORMAT_*
    ~ScratchSurface();
    ScratchSurface(const ScratchSurface&) = delete;
    ScratchSurface& operator=(const ScratchSurface&) = delete;

    // Makes room for at least w x h pixels; grows, never shrinks. False when that is too large (the
    // caller draws another way) or SDL refuses.
    bool Reserve(int w, int h);
    // Frees the pixels and surfaces (Reserve makes them again).
    void Release();
    // The surface with this colour/alpha modulation and alpha blending set: the source of a blit. Its
    // top-left w x h pixels are the image last written.
    SDL_Surface* Modulated(SDL_Color mod);
    // The surface without modulation (stretch target and source, direct pixel access).
    SDL_Surface* Plain() { return Modulated({255, 255, 255, 255}); }
    uint32_t Format() const { return format_; }
    // Whether every pixel of the image last written (its top-left w x h) has alpha 255, as whoever wrote
    // it has found out (false until then).
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool opaque) { opaque_ = opaque; }
    // Finds that out for the top-left w x h pixels (a 32-bit format with alpha; false without).
    bool ScanOpaque(int w, int h) const;

    static constexpr int kMaxPixels = 4096 * 4096;

  private:
    void FreeViews();

    uint32_t format_;
    std::vector<uint32_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
    SDL_Surface* views_[4] = {};  // by (colour modulated, alpha modulated)
};

}  // namespace eng::gfx
