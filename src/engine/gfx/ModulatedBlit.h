#pragma once
// The blended blit of a colour- or alpha-modulated source, done here: SDL takes its generic per-pixel
// path for those (about seven times its plain blended blit). The arithmetic is SDL 2.26's for that path,
// so the pixels are the ones SDL_BlitSurface gives; tests/engine/gfx/SoftwareDrawTest.cpp compares every
// modulated copy with SDL's. Internal to gfx.
#include <SDL.h>

namespace eng::gfx {

// Whether BlitModulated handles these two surfaces (32-bit formats of 8-bit channels that SDL blits
// through its generic path; the source with alpha).
bool CanBlitModulated(const SDL_Surface* from, const SDL_Surface* to);

// As SDL_BlitSurface(from, &fromRect, to, &toRect) with `from`'s blend mode BLEND and modulation `mod`:
// clipped to `from`'s bounds and `to`'s clip rect, drawn at toRect's position at fromRect's size.
void BlitModulated(const SDL_Surface* from, SDL_Rect fromRect, SDL_Surface* to, SDL_Rect toRect,
                   SDL_Color mod);

// As SDL_BlitSurface of `from` (every pixel opaque, unmodulated, blend mode BLEND) onto `to` of the same
// format: SDL copies opaque pixels, so this copies rows. Clipped as BlitModulated.
void CopyOpaque(const SDL_Surface* from, SDL_Rect fromRect, SDL_Surface* to, SDL_Rect toRect);

}  // namespace eng::gfx
