/*
 * Draws a sprite, or a plain coloured quad, over an element's rect. Draw works out the final
 * colour, then chooses one renderer call by image type: whole sprite, nine-slice or a generated
 * fill mesh. The sprite comes from one of two sources, code or an atlas reference, and both
 * SetSprite overloads flip the flag that GetSprite reads.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include "engine/assets/Fields.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

namespace {

constexpr EnumName<ImageType> kImageTypeNames[] = {
    {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}};
constexpr EnumName<FillMethod> kFillMethodNames[] = {{"Horizontal", FillMethod::Horizontal},
                                                     {"Vertical", FillMethod::Vertical},
                                                     {"Radial360", FillMethod::Radial360}};
constexpr EnumName<FillOrigin> kFillOriginNames[] = {{"Left", FillOrigin::Left},
                                                     {"Right", FillOrigin::Right},
                                                     {"Bottom", FillOrigin::Bottom},
                                                     {"Top", FillOrigin::Top}};

// The largest rect of the sprite's aspect inside `r`, centred.
gfx::Rect FitAspect(const gfx::Rect& r, Vec2 spriteSize) {
    // An empty sprite or rect returns the rect unchanged, which also keeps the divisions below
    // away from zero.
    if (spriteSize.x <= 0.f || spriteSize.y <= 0.f || r.w <= 0.f || r.h <= 0.f) return r;
    // The smaller ratio lets both sides fit: a 100x50 sprite in a 200x200 rect gives min(2, 4) =
    // 2, so 200x100 with 50 units free above and below.
    float k = std::min(r.w / spriteSize.x, r.h / spriteSize.y);
    Vec2 size = spriteSize * k;
    Vec2 c = r.Center();
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

}  // namespace

const gfx::SpritePtr& Image::GetSprite() const {
    return useRef_ ? spriteRef_.Get() : sprite_;
}

void Image::SetSprite(gfx::SpritePtr sprite) {
    sprite_ = std::move(sprite);
    // Needed even for a null sprite: GetSprite then returns null and the plain colour shows,
    // instead of falling back to spriteRef_.
    useRef_ = false;
}

void Image::SetSprite(std::string_view atlasAddress, std::string_view name) {
    spriteRef_.Set(std::string(atlasAddress), std::string(name));
    sprite_.reset();
    useRef_ = true;
}

void Image::SetFillAmount(float amount) {
    // A ratio over a zero denominator (0 / 0) shows as empty, never as an undefined fill.
    fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

Vec2 Image::PreferredSize() {
    const gfx::SpritePtr& s = GetSprite();
    if (!s) return Graphic::PreferredSize();
    // A 64x32 sprite with multiplier 2 prefers 32x16. A zero or negative multiplier counts as 1,
    // so the division stays valid.
    return s->PixelSize() / (ppuMultiplier_ > 0.f ? ppuMultiplier_ : 1.f);
}

void Image::SetNativeSize() {
    if (!GetSprite()) return;
    Vec2 size = PreferredSize();
    RectTransform& rt = Rect();
    // Goes through the anchors, so the rect ends up at the sprite's size even when it stretches
    // with its parent.
    rt.SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    rt.SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void Image::Draw(gfx::Renderer& renderer, const GraphicDraw& d) {
    const Color color = DrawColor(d.alpha);
    if (color.a <= 0.f) return;
    const gfx::Sprite* sprite = GetSprite().get();
    // A sprite without a texture is handled as no sprite at all, which leads to the plain colour.
    if (sprite && !sprite->texture) sprite = nullptr;
    switch (type_) {
        case ImageType::Filled:
            // Runs with a null sprite too, so a plain colour can be partly filled.
            DrawFilled(renderer, d, sprite, color);
            return;
        case ImageType::Sliced:
            if (sprite) {
                float borderScale = 1.f / (ppuMultiplier_ > 0.f ? ppuMultiplier_ : 1.f);
                renderer.SubmitSlicedSprite(*sprite, d.toSpace, d.rect, color, d.key, d.space, d.clip,
                                            borderScale);
                return;
            }
            break;
        case ImageType::Simple:
            if (sprite) {
                gfx::Rect r = preserveAspect_ ? FitAspect(d.rect, sprite->PixelSize()) : d.rect;
                renderer.SubmitSpriteRect(*sprite, d.toSpace, r, color, d.key, d.space, d.clip);
                return;
            }
            break;
    }
    // Simple and Sliced images without a usable sprite end up here.
    renderer.SubmitQuad(d.toSpace, d.rect, color, d.key, d.space, d.clip);
}

void Image::DrawFilled(gfx::Renderer& renderer, const GraphicDraw& d, const gfx::Sprite* sprite,
                       Color color) const {
    const FillShape shape = ComputeFill(d.rect, fillMethod_, fillOrigin_, fillAmount_, fillClockwise_);
    if (shape.kind == FillShape::Kind::Empty) return;
    std::array<gfx::Vertex, FillShape::kMaxPoints> vertices{};
    std::array<uint16_t, FillShape::kMaxPoints / 4 * 6> indices{};
    for (int i = 0; i < shape.count; ++i) {
        const FillPoint& p = shape.points[static_cast<size_t>(i)];
        // Points are moved to draw space here because SubmitImageFill is given no transform.
        vertices[static_cast<size_t>(i)] = {d.toSpace.Apply(p.position), p.uv, color};
    }
    size_t n = 0;
    // Each group of four points becomes two triangles. Eight points give 0 1 2, 0 2 3, then 4 5 6,
    // 4 6 7.
    for (int q = 0; q + 3 < shape.count; q += 4)
        for (int i : {0, 1, 2, 0, 2, 3}) indices[n++] = static_cast<uint16_t>(q + i);
    // Both spans view arrays on this function's stack, so they are valid only during the call, and
    // they cover just the part that was filled in.
    renderer.SubmitImageFill(sprite,
                             std::span<const gfx::Vertex>(vertices.data(), static_cast<size_t>(shape.count)),
                             std::span<const uint16_t>(indices.data(), n), d.key, d.space, d.clip);
}

void Image::Serialize(Fields& f) {
    f.Field("sprite", spriteRef_);
    SerializeGraphic(f);
    f.Field("imageType", type_, kImageTypeNames);
    f.Field("preserveAspect", preserveAspect_);
    f.Field("pixelsPerUnitMultiplier", ppuMultiplier_);
    f.Field("fillMethod", fillMethod_, kFillMethodNames);
    f.Field("fillOrigin", fillOrigin_, kFillOriginNames);
    f.Field("fillAmount", fillAmount_);
    f.Field("fillClockwise", fillClockwise_);
}

}  // namespace eng::ui
