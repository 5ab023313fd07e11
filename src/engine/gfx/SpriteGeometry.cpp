#include "engine/gfx/SpriteGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include "engine/gfx/Texture.h"

namespace eng::gfx {

SpriteUv UvOf(const Sprite& sprite, bool flipX, bool flipY) {
    SpriteUv uv;
    if (sprite.texture && sprite.texture->Width() > 0 && sprite.texture->Height() > 0) {
        float w = static_cast<float>(sprite.texture->Width()),
              h = static_cast<float>(sprite.texture->Height());
        uv.u0 = sprite.source.x / w;
        uv.u1 = (sprite.source.x + sprite.source.w) / w;
        uv.vTop = sprite.source.y / h;
        uv.vBottom = (sprite.source.y + sprite.source.h) / h;
    }
    if (flipX) std::swap(uv.u0, uv.u1);
    if (flipY) std::swap(uv.vBottom, uv.vTop);
    return uv;
}

Rect PivotRect(const Sprite& sprite, Vec2 size) {
    return {-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
}

namespace {

// One vertex at fraction (fx, fy) of `local`.
void AddAt(DrawList& list, const Affine2& m, const Rect& local, const SpriteUv& uv, Color color, float fx,
           float fy) {
    list.AddVertex(m.Apply({local.x + local.w * fx, local.y + local.h * fy}), uv.At(fx, fy), color);
}

}  // namespace

void AddQuad(DrawList& list, const Affine2& m, const Rect& local, const SpriteUv& uv, Color color) {
    uint32_t first = list.Items().back().vertexCount;
    AddAt(list, m, local, uv, color, 0, 0);
    AddAt(list, m, local, uv, color, 1, 0);
    AddAt(list, m, local, uv, color, 1, 1);
    AddAt(list, m, local, uv, color, 0, 1);
    list.AddQuadIndices(first);
}

void AddSliced(DrawList& list, const Affine2& m, const Rect& local, const Sprite& sprite, Color color,
               float borderScale) {
    const SpriteUv uv = UvOf(sprite);
    const Vec2 px = sprite.PixelSize();
    if (px.x <= 0 || px.y <= 0) return;
    float left = sprite.border.left * borderScale, right = sprite.border.right * borderScale;
    float bottom = sprite.border.bottom * borderScale, top = sprite.border.top * borderScale;
    // Borders wider than the rect share what there is, keeping their proportions.
    if (left + right > local.w && left + right > 0) {
        float k = local.w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > local.h && bottom + top > 0) {
        float k = local.h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const std::array<float, 4> xs{local.x, local.x + left, local.XMax() - right, local.XMax()};
    const std::array<float, 4> ys{local.y, local.y + bottom, local.YMax() - top, local.YMax()};
    const std::array<float, 4> fu{0.f, sprite.border.left / px.x, 1.f - sprite.border.right / px.x, 1.f};
    const std::array<float, 4> fv{0.f, sprite.border.bottom / px.y, 1.f - sprite.border.top / px.y, 1.f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            uint32_t first = list.Items().back().vertexCount;
            for (auto [c, r] : {std::pair{col, row}, {col + 1, row}, {col + 1, row + 1}, {col, row + 1}})
                list.AddVertex(m.Apply({xs[c], ys[r]}), uv.At(fu[c], fv[r]), color);
            list.AddQuadIndices(first);
        }
    }
}

namespace {

void AddRadial(DrawList& list, const Affine2& m, const Rect& local, const SpriteUv& uv, Color color,
               const Fill& fill) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const float hw = local.w * 0.5f, hh = local.h * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    // Start direction per origin: bottom, right, top, left (radians, y up).
    const float startAngles[4] = {-kPi / 2, 0.f, kPi / 2, kPi};
    const float start = startAngles[((fill.origin % 4) + 4) % 4];
    const float sweep = std::clamp(fill.amount, 0.f, 1.f) * 2 * kPi;
    const float dir = fill.clockwise ? -1.f : 1.f;

    auto boundaryFraction = [&](float angle) {
        float dx = std::cos(angle), dy = std::sin(angle);
        float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f,
                           std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f);
        return Vec2{(hw + dx * t) / local.w, (hh + dy * t) / local.h};
    };

    // Points along the rect's edge from start to end, with every corner passed on the way.
    std::array<float, 6> angles{};
    size_t count = 0;
    angles[count++] = 0.f;
    const float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                                   std::atan2(-hh, hw)};
    std::array<float, 4> passed{};
    size_t passedCount = 0;
    for (float corner : cornerAngles) {
        float offset = (corner - start) * dir;  // how far along the sweep the corner lies
        offset = std::fmod(offset, 2 * kPi);
        if (offset < 0) offset += 2 * kPi;
        if (offset > 0 && offset < sweep) passed[passedCount++] = offset;
    }
    for (size_t i = 1; i < passedCount; ++i)  // at most four: insertion sort
        for (size_t j = i; j > 0 && passed[j - 1] > passed[j]; --j) std::swap(passed[j - 1], passed[j]);
    for (size_t i = 0; i < passedCount; ++i) angles[count++] = passed[i];
    angles[count++] = sweep;

    uint32_t centre = list.Items().back().vertexCount;
    AddAt(list, m, local, uv, color, 0.5f, 0.5f);
    for (size_t i = 0; i < count; ++i) {
        Vec2 f = boundaryFraction(start + dir * angles[i]);
        AddAt(list, m, local, uv, color, f.x, f.y);
    }
    for (uint32_t i = 1; i < count; ++i) {
        list.AddIndex(centre);
        list.AddIndex(centre + i);
        list.AddIndex(centre + i + 1);
    }
}

}  // namespace

void AddFilled(DrawList& list, const Affine2& m, const Rect& local, const SpriteUv& uv, Color color,
               const Fill& fill) {
    const float amount = std::clamp(fill.amount, 0.f, 1.f);
    if (amount <= 0.f) return;
    switch (fill.method) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            const bool horizontal = fill.method == FillMethod::Horizontal;
            const bool fromFar = fill.origin == 1;  // right / top
            float f0 = fromFar ? 1.f - amount : 0.f, f1 = fromFar ? 1.f : amount;
            Rect part = local;
            SpriteUv partUv = uv;
            if (horizontal) {
                part.x = local.x + local.w * f0;
                part.w = local.w * (f1 - f0);
                partUv.u0 = uv.At(f0, 0).x;
                partUv.u1 = uv.At(f1, 0).x;
            } else {
                part.y = local.y + local.h * f0;
                part.h = local.h * (f1 - f0);
                partUv.vBottom = uv.At(0, f0).y;
                partUv.vTop = uv.At(0, f1).y;
            }
            AddQuad(list, m, part, partUv, color);
            break;
        }
        case FillMethod::Radial360:
            if (amount >= 1.f)
                AddQuad(list, m, local, uv, color);
            else
                AddRadial(list, m, local, uv, color, fill);
            break;
    }
}

}  // namespace eng::gfx
