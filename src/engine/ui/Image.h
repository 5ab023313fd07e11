#pragma once
// eng::ui::Image: a sprite (or a plain colour when it has none) over its rect. Template fields:
//     {"type": "Image", "sprite": "Art/UI#Panel", "color": "#FFFFFF", "raycastTarget": true,
//      "imageType": "Simple" | "Sliced" | "Filled", "preserveAspect": false,
//      "pixelsPerUnitMultiplier": 1,
//      "fillMethod": "Horizontal" | "Vertical" | "Radial360", "fillOrigin": "Left" | "Right" | "Bottom" |
//      "Top", "fillAmount": 1, "fillClockwise": true}
// Sliced keeps the sprite's 9-slice borders at their pixel size divided by pixelsPerUnitMultiplier.
// Filled shows part of the sprite (FillGeometry.h).
#include <string_view>
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

enum class ImageType : uint8_t { Simple, Sliced, Filled };

class Image final : public Graphic {
  public:
    const gfx::SpritePtr& GetSprite() const;
    void SetSprite(gfx::SpritePtr sprite);
    // By atlas address and sprite name (a missing one logs once and draws the plain colour).
    void SetSprite(std::string_view atlasAddress, std::string_view name);

    ImageType Type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    float PixelsPerUnitMultiplier() const { return ppuMultiplier_; }  // typical 1; >1 thins sliced borders
    void SetPixelsPerUnitMultiplier(float m) { ppuMultiplier_ = m; }

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
    float FillAmount() const { return fillAmount_; }  // 0..1
    // Clamped to 0..1; NaN reads as 0.
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }

    // The sprite's size in canvas units (pixels / multiplier); the rect's size without a sprite.
    Vec2 PreferredSize() override;
    // Makes the rect the sprite's size.
    void SetNativeSize();

    void Draw(gfx::Renderer& renderer, const GraphicDraw& draw) override;
    void Serialize(Fields& fields) override;

  private:
    void DrawFilled(gfx::Renderer& renderer, const GraphicDraw& draw, const gfx::Sprite* sprite,
                    Color color) const;

    gfx::SpriteRef spriteRef_;
    gfx::SpritePtr sprite_;  // set from code; wins over spriteRef_
    bool useRef_ = true;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    float ppuMultiplier_ = 1.f;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    float fillAmount_ = 1.f;
    bool fillClockwise_ = true;
};

}  // namespace eng::ui
