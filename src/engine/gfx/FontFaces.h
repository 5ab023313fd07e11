#pragma once
// The open TTF faces behind Fonts (Fonts.h): one open font per face, set to the size asked for. Internal
// to gfx.
#include <cstdint>

typedef struct _TTF_Font TTF_Font;

namespace eng::gfx {

enum class FontFace : uint8_t { Korean, Japanese, Emoji };

// The colour emoji font is a bitmap font with one strike; it is opened at this size and scaled.
inline constexpr int kEmojiNativeSize = 109;

// The face set to `pixelSize` (the emoji face ignores the size); null when its family is missing (reported
// once). The pointer is the same for every size, so use it before asking for another size of the face.
// Frame-loop thread only.
TTF_Font* OpenFace(FontFace face, int pixelSize);
// Bumped by Fonts::Configure/Shutdown so caches built on the old faces drop themselves.
uint32_t FontsGeneration();

}  // namespace eng::gfx
