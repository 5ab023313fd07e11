/*
 * Chooses between a sprite held directly and one reached through an atlas reference, and passes it
 * to the renderer with its colour and sort key. Enabling the component puts it in a shared
 * registry and disabling takes it out. Bounds and Submit both start from GetSprite and the
 * object's current transform, so neither keeps a stale position. The sorting layer is stored by
 * name, but drawing uses an index that ResolveLayer must refresh.
 */
#include "engine/gfx/SpriteRenderer.h"

#include <algorithm>
#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Renderables.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SortingLayerName.h"
#include "engine/gfx/SpriteGeometry.h"

namespace eng::gfx {

namespace {
constexpr EnumName<SpriteRenderer::DrawMode> kDrawModes[] = {
    {"Simple", SpriteRenderer::DrawMode::Simple},
    {"Sliced", SpriteRenderer::DrawMode::Sliced},
};
}  // namespace

const gfx::SpritePtr& SpriteRenderer::GetSprite() const {
    return useRef_ ? spriteRef_.Get() : sprite_;
}

void SpriteRenderer::SetSprite(gfx::SpritePtr sprite) {
    sprite_ = std::move(sprite);
    useRef_ = false;
}

void SpriteRenderer::SetSprite(std::string_view atlasAddress, std::string_view name) {
    spriteRef_.Set(std::string(atlasAddress), std::string(name));
    sprite_.reset();
    useRef_ = true;
}

void SpriteRenderer::SetSortingLayerName(std::string name) {
    sortingLayer_ = std::move(name);
    ResolveLayer();
}

void SpriteRenderer::ResolveLayer() {
    sortingLayerIndex_ = gfx::SortingLayerIndexOrDefault(sortingLayer_, Name());
}

gfx::Rect SpriteRenderer::Bounds() const {
    const gfx::SpritePtr& sprite = GetSprite();
    if (!sprite) return {};
    const gfx::Rect local =
        gfx::PivotRect(*sprite, drawMode_ == DrawMode::Sliced ? size_ : sprite->WorldSize());
    const Affine2 m = GetTransform().LocalToWorld();
    // The extremes start inverted so that the first corner replaces them. All four corners are
    // needed because rotation can make any of them the outermost: a 2 by 1 rect centred on the
    // origin, turned 90 degrees, gives {-0.5, -1, 1, 2}.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 corner : {local.Min(), Vec2{local.XMax(), local.y}, local.Max(), Vec2{local.x, local.YMax()}}) {
        Vec2 p = m.Apply(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SpriteRenderer::Submit(gfx::Renderer& renderer) const {
    const gfx::SpritePtr& sprite = GetSprite();
    if (!sprite) return;
    const Affine2 m = GetTransform().LocalToWorld();
    const gfx::SortKey key{sortingLayerIndex_, orderInLayer_, ySort_ ? m.ty : 0.f};
    if (drawMode_ == DrawMode::Sliced) {
        // The last argument is world units per sprite pixel: 100 pixels per unit gives 0.01.
        renderer.SubmitSlicedSprite(*sprite, m, gfx::PivotRect(*sprite, size_), color_, key,
                                    gfx::Space::World, std::nullopt, 1.f / sprite->pixelsPerUnit);
    } else {
        renderer.SubmitSprite(*sprite, m, sprite->WorldSize(), color_, flipX_, flipY_, key,
                              gfx::Space::World);
    }
}

void SpriteRenderer::Serialize(Fields& f) {
    f.Field("sprite", spriteRef_);
    f.Field("color", color_);
    f.Field("flipX", flipX_);
    f.Field("flipY", flipY_);
    f.Field("sortingLayer", sortingLayer_);
    f.Field("orderInLayer", orderInLayer_);
    f.Field("ySort", ySort_);
    f.Field("drawMode", drawMode_, kDrawModes);
    f.Field("size", size_);
    // A template without a sprite leaves the current source alone; one with it replaces a sprite
    // set from code.
    if (f.IsReading() && f.Has("sprite")) {
        useRef_ = true;
        sprite_.reset();
    }
}

void SpriteRenderer::OnEnable() {
    // Serialize fills in the layer name without resolving it, so the index is brought up to date
    // before the component is registered.
    ResolveLayer();
    gfx::SpriteRenderers().Add(this);
}

void SpriteRenderer::OnDisable() {
    gfx::SpriteRenderers().Remove(this);
}

}  // namespace eng::gfx
