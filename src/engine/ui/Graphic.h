#pragma once
// eng::ui::Graphic: something a canvas draws (Image, Text) and the only thing the event system hits.
// Common template fields: "color" (multiplies the sprite/glyphs), "raycastTarget" (takes pointer events).
// One graphic per object: the first enabled one is drawn. Fade tweens (IFadeable) and animation colour
// keys (IColorTarget) drive its colour.
#include <optional>
#include "engine/anim/IColorTarget.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec.h"
#include "engine/gfx/DrawTypes.h"
#include "engine/tween/IFadeable.h"
#include "engine/ui/UIComponent.h"

namespace eng::gfx {
class Renderer;
}

namespace eng::ui {

class RectTransform;

// What the canvas pass hands a graphic to draw itself.
struct GraphicDraw {
    Affine2 toSpace;    // local -> draw space
    gfx::Rect rect;     // the element's rect, local canvas units
    float alpha = 1.f;  // canvas groups above it, multiplied, 0..1
    gfx::SortKey key;
    gfx::Space space = gfx::Space::Screen;
    std::optional<gfx::Rect> clip;  // in draw space
};

class Graphic : public UIComponent, public tween::IFadeable, public anim::IColorTarget {
  public:
    UIRole Role() const override { return UIRole::Graphic; }

    Color GetColor() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }
    float GetAlpha() const override { return color_.a; }
    void SetAlpha(float alpha) override { color_.a = alpha; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // A second colour multiplied at draw time, owned by selectables' colour transitions (white = none),
    // so that a tint never overwrites the colour a template or tween set.
    Color Tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // Colour × tint × group alpha: what actually reaches the renderer.
    Color DrawColor(float groupAlpha) const;

    RectTransform& Rect();

    // Whether a point (local canvas units) hits this graphic; the default is its rect.
    virtual bool HitTest(Vec2 local, const gfx::Rect& rect) const { return rect.Contains(local); }
    // The size layout groups and size fitters ask for (canvas units); the default is the current size.
    virtual Vec2 PreferredSize();
    virtual void Draw(gfx::Renderer& renderer, const GraphicDraw& draw) = 0;

  protected:
    void Awake() override { Rect(); }
    void SerializeGraphic(Fields& fields);

    Color color_ = Color::White();
    bool raycastTarget_ = true;
    Color tint_ = Color::White();
};

}  // namespace eng::ui
