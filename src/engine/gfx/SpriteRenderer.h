#pragma once
// eng::gfx::SpriteRenderer: draws a sprite at its object's transform in world space every frame it is active
// and enabled. Template fields:
//     {"type": "SpriteRenderer", "sprite": "Art/Items#Fish", "color": "#FFFFFF", "flipX": false,
//      "flipY": false, "sortingLayer": "Default", "orderInLayer": 0, "ySort": true,
//      "drawMode": "Simple" | "Sliced", "size": [w, h]}
// Sort: the sorting layer by name (unknown names fall back to "Default" with a warning), the order, then
// when ySort is on the object's world y (lower in front; off: y 0, submission order).
// Sliced mode stretches a bordered sprite over `size` world units; Simple draws the sprite's own size.
// Fade tweens (IFadeable) drive the colour's alpha.
#include <string>
#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/gfx/DrawTypes.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/tween/IFadeable.h"

namespace eng::gfx {

class Renderer;

class SpriteRenderer : public Component, public tween::IFadeable {
  public:
    enum class DrawMode : uint8_t { Simple, Sliced };

    // The sprite drawn (null draws nothing).
    const gfx::SpritePtr& GetSprite() const;
    void SetSprite(gfx::SpritePtr sprite);
    // By atlas address and name (resolved now; a missing one logs once and draws nothing).
    void SetSprite(std::string_view atlasAddress, std::string_view name);

    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float GetAlpha() const override { return color_.a; }
    void SetAlpha(float alpha) override { color_.a = alpha; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }

    const std::string& SortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name);
    int SortingLayerIndex() const { return sortingLayerIndex_; }
    int SortingOrder() const { return orderInLayer_; }
    void SetSortingOrder(int order) { orderInLayer_ = order; }
    bool YSort() const { return ySort_; }
    void SetYSort(bool on) { ySort_ = on; }

    DrawMode GetDrawMode() const { return drawMode_; }
    void SetDrawMode(DrawMode mode) { drawMode_ = mode; }
    Vec2 Size() const { return size_; }  // world units, Sliced mode
    void SetSize(Vec2 worldUnits) { size_ = worldUnits; }

    // World-space bounds of what it draws (axis-aligned; zero size without a sprite).
    gfx::Rect Bounds() const;

    void Serialize(Fields& fields) override;

    // Called by the renderer while gathering the frame.
    void Submit(gfx::Renderer& renderer) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ResolveLayer();

    gfx::SpriteRef spriteRef_;
    gfx::SpritePtr sprite_;  // overrides spriteRef_ when set from code
    bool useRef_ = true;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    std::string sortingLayer_ = "Default";
    int sortingLayerIndex_ = 0;
    int orderInLayer_ = 0;
    bool ySort_ = true;
    DrawMode drawMode_ = DrawMode::Simple;
    Vec2 size_{1.f, 1.f};
};

}  // namespace eng::gfx
