#pragma once
// Stretched images kept from frame to frame for the software renderer: a texture drawn at the same size
// in consecutive frames (text runs, icons, panel pieces at a scale other than one) is stretched once and
// then only blitted. The stretch is a pure function of the source pixels, the source rect and the size,
// so a kept one gives exactly the pixels a fresh one would.
//
// A fixed number of entries (sets of four, least recently used goes). An entry is kept only for a request
// also made in the frame before, so sizes that change every frame (a tween, shrinking particles) neither
// push out the steady ones nor allocate. Internal to gfx; frame-loop thread only.
#include <SDL.h>
#include <array>
#include <cstdint>
#include <memory>
#include "engine/gfx/ScratchSurface.h"

namespace eng::gfx {

class StretchCache {
  public:
    struct Key {
        uint64_t image = 0;  // Texture::Id of the source
        SDL_Rect from{};     // source rect, texels
        int w = 0, h = 0;    // stretched size, px
        bool operator==(const Key& o) const;
    };

    // Where the stretch for `key` is kept: `fresh` says it must be stretched into it now. Null when this
    // request is not to be kept (the caller stretches into a scratch surface as before).
    ScratchSurface* Get(const Key& key, bool& fresh);
    // Starts a frame: requests from here on belong to it.
    void NextFrame() { ++frame_; }
    // Frees every kept image.
    void Release();

    static constexpr int kMaxPixels = 1024 * 1024;  // larger stretches are not kept

  private:
    enum class State : uint8_t { Empty, Seen, Kept };
    struct Entry {
        Key key;
        State state = State::Empty;
        uint32_t lastUse = 0;
        std::unique_ptr<ScratchSurface> pixels;  // made when first kept; reused by later keys
    };
    static constexpr int kSets = 256, kWays = 4;
    std::array<std::array<Entry, kWays>, kSets> sets_;
    uint32_t frame_ = 1;
};

}  // namespace eng::gfx
