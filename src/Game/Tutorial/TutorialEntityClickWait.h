#pragma once
// TutorialEntityClickWait: highlights a target (a world object with a box collider, or a screen element)
// and waits until the player presses and releases inside its click area; the tap is then handed on to
// the target (button click, toggle click, ClickCallback::TutorialClick or a ButtonPressed release, first
// match wins). Without a target the whole screen is the click area.
//
// The highlight (maskTrans) is laid over the target by its anchors, as are clickobj (the hole's blocker)
// and the text. The template makes the highlight a dim frame around the hole and clickobj a raycast
// target over the hole, so the screen below takes no tap while the step waits: the handed-on tap is the
// only click. A register that is missing, or a target that cannot be placed (no camera, a world object
// without a box collider), is logged; the step then completes at once (missing register) or takes a tap
// anywhere, so no map waits for ever.
#include <string>

#include "Game/Tutorial/TutorialEntity.h"
#include "Game/Tutorial/TutorialIdent.h"
#include "engine/core/Vec.h"
#include "engine/gfx/DrawTypes.h"

namespace eng::ui {
class RectTransform;
class Text;
}  // namespace eng::ui

class TutorialEntityClickWait : public TutorialEntity {
  public:
    // ---- template fields ----
    bool mask = false;
    eng::Ref<eng::ui::RectTransform> maskTrans;
    TutorialIdent id = TutorialIdent::None;
    eng::Ref<eng::SceneObject> target;
    eng::Ref<eng::ui::RectTransform> clickobj;
    float paddingValue = 1.5f;
    float paddingAddYValue = 0.f;
    eng::Vec2 ClickableOffsetMin;
    eng::Vec2 ClickableOffsetMax;
    eng::Ref<eng::ui::Text> textContext;
    eng::Ref<eng::ui::RectTransform> rectText;
    std::string textKey;
    float textYAddPos = 0.f;
    bool checkUI = false;

    // ---- run time ----
    eng::gfx::Rect ClickAble;  // screen px (or the step's own rect with checkUI), max exclusive
    bool isClicked = false;

    void StartEntity() override;
    void Serialize(eng::Fields& fields) override;

  protected:
    void Update() override;

  private:
    // Anchors (fractions of the screen) and click area of a target; false when it cannot be placed.
    bool PlaceWorldTarget(eng::SceneObject& object, eng::Vec2& anchorMin, eng::Vec2& anchorMax);
    bool PlaceScreenTarget(eng::ui::RectTransform& rect, eng::Vec2& anchorMin, eng::Vec2& anchorMax);
    void ShowAt(eng::Vec2 anchorMin, eng::Vec2 anchorMax);
    void PlaceText(eng::Vec2 anchorMin, eng::Vec2 anchorMax, bool placed);
    void WholeScreen();
    void SetHighlight(bool shown);
    bool Inside(eng::Vec2 screen);
    void Clicked();
    void HandOnTap();

    eng::Ref<eng::SceneObject> clickTarget;  // the target this run points at
};
