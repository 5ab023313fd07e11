#pragma once
// Steady frames on the software renderer without allocating. SDL's software renderer creates temporary
// surfaces for every scaled or flipped texture copy that blends, and for every blended solid triangle
// (a few mallocs each: hundreds per frame). SoftwareDraw performs those same steps itself, through
// scratch surfaces that keep their size across frames, straight onto the renderer's target surface, and
// leaves every call that SDL draws without allocating to SDL. The output is SDL's, pixel for pixel: the
// steps mirror SDL 2.26's software renderer, and tests/engine/gfx/SoftwareDrawTest.cpp compares each
// path with SDL drawing the same calls, so a change in SDL shows up there.
//
// Coordinates as handed to SDL: logical px, y down; clip rects in logical px (null: none).
// Internal to gfx; frame-loop thread only.
//
// Sections: frame · copies · pieces · geometry
#include <SDL.h>
#include <memory>
#include <span>
#include <vector>
#include "engine/gfx/ScratchSurface.h"
#include "engine/gfx/StretchCache.h"

namespace eng::gfx {

class Texture;
struct AxisQuad;

class SoftwareDraw {
  public:
    SoftwareDraw();
    ~SoftwareDraw();
    SoftwareDraw(const SoftwareDraw&) = delete;
    SoftwareDraw& operator=(const SoftwareDraw&) = delete;

    // ---- frame ----
    // Starts drawing through `device` (a software renderer with this logical size) into `target`, the
    // surface it renders to. False when the output is not one this mirrors: then draw through SDL alone.
    bool Begin(SDL_Renderer* device, SDL_Surface* target, int logicalWidth, int logicalHeight);
    // Forgets the device and target and frees the scratch surfaces (the device is about to close).
    void Release();

    // ---- copies ----
    // Draws SDL_RenderCopyExF(device, texture, &src, &dst, 0, nullptr, flip) with the texture's colour and
    // alpha modulation set to `mod`, under clip rect `clip`; `pixels` is what `texture` was uploaded from.
    // False, having drawn nothing, when it cannot be done here: the caller then makes that call itself.
    bool Copy(SDL_Texture* texture, Texture& pixels, SDL_Rect src, const SDL_FRect& dst, SDL_Color mod,
              int flip, const SDL_Rect* clip);

    // ---- pieces ----
    // An axis-aligned piece of a sliced or filled image (`quad`, logical px) placed on whole output
    // pixels: every edge goes to the nearest pixel boundary, so pieces that share an edge meet without a
    // gap or an overlap. Textured (`pixels` set), the texels under the quad's uv are stretched over it
    // and modulated by `color`; a fraction of a texel at an edge (a bar part-way filled) is drawn by
    // stretching whole texels past the edge and cutting there, so the image stays put as the edge moves.
    // A range of less than a texel (a 9-slice whose borders meet) repeats the texel there. Solid (`pixels`
    // null), the piece is filled with `color`, blended. False, having drawn nothing, for a mirrored
    // texture range: the caller then draws the triangles.
    bool Piece(Texture* pixels, const AxisQuad& quad, SDL_Color color, const SDL_Rect* clip);

    // ---- geometry ----
    // Draws SDL_RenderGeometry(device, texture, vertices, indices) under clip rect `clip`; `pixels` is what
    // `texture` was uploaded from (both null for solid colour). False, having drawn nothing, for index
    // patterns whose handling in SDL is not mirrored here: the caller then makes that call itself.
    bool Geometry(SDL_Texture* texture, Texture* pixels, std::span<const SDL_Vertex> vertices,
                  std::span<const int> indices, const SDL_Rect* clip);

  private:
    struct View {
        float scaleX = 1, scaleY = 1;  // output px per logical px
        SDL_Rect viewport{};           // output px
    };
    // A run of the geometry in SDL's drawing order: triangles it rasterises, or a triangle pair it turns
    // into a rectangle.
    struct Primitive {
        bool rect = false;
        int first = 0;  // position in the index list of the (first) triangle
        int count = 0;  // triangles: how many consecutive ones
    };

    // Keeps the target's clip rect at `clip` while it lives; SDL's own bookkeeping expects its value back.
    class ClipScope {
      public:
        ClipScope(SDL_Surface* target, const SDL_Rect& clip);
        ~ClipScope();
        ClipScope(const ClipScope&) = delete;
        ClipScope& operator=(const ClipScope&) = delete;

      private:
        SDL_Surface* target_;
        SDL_Rect saved_{};
    };

    SDL_Rect SurfaceClip(const SDL_Rect* clip) const;
    bool CanCopyFrom(SDL_Texture* texture, Texture& pixels) const;
    bool CopyScaled(Texture& pixels, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color mod,
                    const SDL_Rect* clip);
    bool CopyFlipped(SDL_Surface* pixels, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color mod, int flip,
                     const SDL_Rect* clip);
    // `imageId`: the Texture::Id of `image`, whose stretches are kept (0: a scratch image, not kept).
    bool StretchBlit(SDL_Surface* image, uint64_t imageId, const SDL_Rect& from, int imageW, int imageH,
                     const SDL_Rect& to, SDL_Color mod, ScratchSurface& stretched);
    // `image`'s `from` stretched to w x h (top-left of the surface): a kept one, or `scratch` stretched
    // now. Null when there is no room.
    ScratchSurface* Stretched(SDL_Surface* image, uint64_t imageId, const SDL_Rect& from, int w, int h,
                              ScratchSurface& scratch);
    // Blended onto the target with modulation `mod`, clipped as SDL_BlitSurface clips. False when SDL
    // refuses a blit source.
    bool BlitOnto(Texture& pixels, SDL_Rect from, SDL_Rect to, SDL_Color mod);
    void BlitOnto(ScratchSurface& pixels, SDL_Rect from, SDL_Rect to, SDL_Color mod);
    bool Classify(std::span<const SDL_Vertex> vertices, std::span<const int> indices);
    void DrawRect(SDL_Texture* texture, Texture* pixels, std::span<const SDL_Vertex> vertices,
                  std::span<const int> indices, int first, const SDL_Rect* clip);
    bool DrawSolidTriangle(std::span<const SDL_Vertex> vertices, const int* triangle, const SDL_Rect* clip);
    bool EnsureTriangleCanvas();
    void FillBlended(const SDL_Rect& area, SDL_Color color);

    SDL_Renderer* device_ = nullptr;
    SDL_Surface* target_ = nullptr;
    int logicalW_ = 0, logicalH_ = 0;
    View view_;
    ScratchSurface stretched_;                  // texture format: SDL's stretch intermediate
    ScratchSurface imageSame_;                  // texture format: a flipped copy of a whole texture
    ScratchSurface imageArgb_;                  // ARGB8888: a flipped copy's image, as SDL builds it
    ScratchSurface stretchedArgb_;              // ARGB8888: that image stretched to the output
    StretchCache kept_;                         // textures' stretches drawn frame after frame
    SDL_Surface* triangleSurface_ = nullptr;    // the target's size and kind, transparent between uses
    SDL_Renderer* triangleRenderer_ = nullptr;  // draws one solid triangle into it without blending
    std::vector<Primitive> primitives_;
    std::vector<int> pair_;
};

}  // namespace eng::gfx
