/*
 * Waits for a tap on one area of the screen and passes it to the object there. StartEntity
 * resolves the target, one of the Place methods turns its bounds into ClickAble and anchor
 * fractions, and ShowAt and PlaceText lay out the visuals from those anchors. Update then tests
 * the pointer against ClickAble, and Clicked ends the step and hands the tap on. The area is
 * measured once at the start, so a target or camera that moves later is not followed.
 */
#include "Game/Tutorial/TutorialEntityClickWait.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Game/Shell/ClickCallback.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Tutorial/PointerRelease.h"
#include "Game/Tutorial/TutorialRegister.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "Game/UI/Component/ButtonPressed.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

eng::Vec2 ScreenSize() {
    return eng::gfx::Camera::ScreenSize();
}

// Turns pixels into anchor fractions: x 540 on a 1080 px wide screen gives 0.5. A zero screen size
// gives 0 instead of a division by zero.
eng::Vec2 Fraction(eng::Vec2 screen) {
    const eng::Vec2 size = ScreenSize();
    return {size.x > 0.f ? screen.x / size.x : 0.f, size.y > 0.f ? screen.y / size.y : 0.f};
}

void SetActive(const eng::Ref<eng::ui::RectTransform>& rect, bool shown) {
    if (eng::ui::RectTransform* r = rect.Get()) r->GetSceneObject().SetActive(shown);
}

// With zero position and size delta the rectangle fills exactly the span between its anchors, so
// the fractions alone decide where it lies.
void Stretch(eng::ui::RectTransform& rect, eng::Vec2 anchorMin, eng::Vec2 anchorMax) {
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetAnchoredPosition({0.f, 0.f});
    rect.SetSizeDelta({0.f, 0.f});
}

}  // namespace

void TutorialEntityClickWait::StartEntity() {
    TutorialEntity::StartEntity();
    // Hidden first, so that the early return below leaves no highlight or hole from the template
    // on screen.
    SetHighlight(false);
    isClicked = false;
    // The template's target is only the default; a set id replaces it with the register's object
    // below.
    clickTarget = target;
    if (id != TutorialIdent::None) {
        GameRoot* root = GameRoot::GetInstance();
        TutorialRegister* reg = root ? root->TutorialSystem().GetRegister(id) : nullptr;
        if (!reg) {
            eng::Log::Warning("TutorialEntityClickWait: no register for ident " +
                              std::to_string(static_cast<int32_t>(id)) + "; step passed over");
            Done();
            return;
        }
        clickTarget = reg->Target;
    }
    eng::SceneObject* object = clickTarget.Get();
    if (!object) {
        WholeScreen();
        // Only the highlight is shown here: clickobj stays hidden because there is no target for
        // it to cover.
        if (mask) SetHighlight(true);  // with the template's own anchors
        PlaceText({}, {}, false);
        return;
    }
    object->SetActive(true);
    eng::Vec2 anchorMin, anchorMax;
    eng::ui::RectTransform* rect = object->GetComponent<eng::ui::RectTransform>();
    // A RectTransform decides the path: with one the object is measured as UI, otherwise by its
    // box collider.
    const bool placed = rect ? PlaceScreenTarget(*rect, anchorMin, anchorMax)
                             : PlaceWorldTarget(*object, anchorMin, anchorMax);
    if (!placed) {
        eng::Log::Warning("TutorialEntityClickWait: target '" + object->Name() +
                          "' cannot be placed on the screen; a tap anywhere goes on");
        WholeScreen();
    } else {
        ShowAt(anchorMin, anchorMax);
    }
    PlaceText(anchorMin, anchorMax, placed);
}

bool TutorialEntityClickWait::PlaceWorldTarget(eng::SceneObject& object, eng::Vec2& anchorMin,
                                               eng::Vec2& anchorMax) {
    const eng::gfx::Camera* camera = eng::gfx::Camera::Main();
    const auto* box = object.GetComponent<eng::physics::BoxCollider2D>();
    if (!camera || !box) return false;
    const eng::Transform& t = object.GetTransform();
    const eng::Vec3 at = t.Position();
    const eng::Vec3 scale = t.LossyScale();
    const eng::Vec2 size = box->Size(), offset = box->Offset();
    // The padding is a factor on the half size: size.x 2 with paddingValue 1.5 gives a = 1.5, a
    // box 3 wide. In y the two paddings add up, so 1.5 + 0.5 doubles the height.
    const float a = paddingValue * size.x / 2.f;
    const float b = size.y / 2.f * (paddingValue + paddingAddYValue);
    const eng::Vec2 lower{at.x + (offset.x - a) * std::abs(scale.x), at.y + (offset.y - b) * scale.y};
    const eng::Vec2 upper{at.x + (offset.x + a) * std::abs(scale.x), at.y + (offset.y + b) * scale.y};
    const eng::Vec2 low = camera->WorldToScreenPoint(lower), high = camera->WorldToScreenPoint(upper);
    // Sorted again because a negative y scale swaps the lower and upper points, and ClickAble
    // needs a width and height that are not negative.
    const eng::Vec2 min{std::min(low.x, high.x), std::min(low.y, high.y)};
    const eng::Vec2 max{std::max(low.x, high.x), std::max(low.y, high.y)};
    ClickAble = {min.x, min.y, max.x - min.x, max.y - min.y};
    anchorMin = Fraction(min);
    anchorMax = Fraction(max);
    return true;
}

bool TutorialEntityClickWait::PlaceScreenTarget(eng::ui::RectTransform& rect, eng::Vec2& anchorMin,
                                                eng::Vec2& anchorMax) {
    eng::ui::Canvas* canvas = rect.GetSceneObject().GetComponentInParent<eng::ui::Canvas>();
    if (!canvas) return false;
    std::array<eng::Vec2, 4> corners = rect.WorldCorners();  // bottom-left, top-left, top-right, bottom-right
    // Corners on a world-space canvas need the camera to become pixels; those on other canvases
    // are used as screen pixels directly.
    if (canvas->IsWorldSpace()) {
        const eng::gfx::Camera* camera = eng::gfx::Camera::Main();
        if (!camera) return false;
        for (eng::Vec2& corner : corners) corner = camera->WorldToScreenPoint(corner);
    }
    // The bounding box of all four corners is taken, so a rotated element is still covered in
    // full.
    eng::Vec2 min = corners[0], max = corners[0];
    for (const eng::Vec2& corner : corners) {
        min = {std::min(min.x, corner.x), std::min(min.y, corner.y)};
        max = {std::max(max.x, corner.x), std::max(max.y, corner.y)};
    }
    const eng::Vec2 centre{(min.x + max.x) / 2.f, (min.y + max.y) / 2.f};
    const float w = max.x - min.x, h = max.y - min.y;
    // An element 100 px wide with paddingValue 1.5 gives halfW 75, so the click area is 150 px
    // wide around the same centre.
    const float halfW = paddingValue * w / 2.f, halfH = (paddingValue + paddingAddYValue) * h / 2.f;
    ClickAble = {centre.x - halfW, centre.y - halfH, 2.f * halfW, 2.f * halfH};
    anchorMin = Fraction({centre.x + ClickableOffsetMin.x - halfW, centre.y + ClickableOffsetMin.y - halfH});
    // With centre.x 500, halfW 75 and ClickableOffsetMax.x 10, the right edge lies at 585 px
    // before it becomes a fraction.
    anchorMax = Fraction({centre.x + ClickableOffsetMax.x + halfW, centre.y + ClickableOffsetMax.y + halfH});
    return true;
}

// The hole is laid out and shown even when mask is off; mask governs the highlight alone.
void TutorialEntityClickWait::ShowAt(eng::Vec2 anchorMin, eng::Vec2 anchorMax) {
    if (eng::ui::RectTransform* hole = clickobj.Get()) {
        Stretch(*hole, anchorMin, anchorMax);
        hole->GetSceneObject().SetActive(true);
    }
    if (eng::ui::RectTransform* highlight = maskTrans.Get(); highlight && mask) {
        Stretch(*highlight, anchorMin, anchorMax);
        highlight->GetSceneObject().SetActive(true);
    }
}

void TutorialEntityClickWait::PlaceText(eng::Vec2 anchorMin, eng::Vec2 anchorMax, bool placed) {
    eng::ui::Text* label = textContext.Get();
    if (!label) return;
    label->SetText(Localized(textKey));
    eng::ui::RectTransform* box = rectText.Get();
    // An unplaced target has no usable anchors, so the text is set but its box keeps the
    // template's position.
    if (!box || !placed) return;
    // Centred under (or over) the hole, kept inside the screen's width.
    const float screenW = ScreenSize().x;
    const float halfText = box->SizeDelta().x / 2.f;
    float x = (anchorMin.x + anchorMax.x) / 2.f * screenW;
    // On a 1000 px screen with halfText 200, a centre of 900 moves to 800. The check is needed
    // because std::clamp is undefined when its lower bound exceeds the upper one, as with text
    // wider than the screen.
    if (screenW > 2.f * halfText) x = std::clamp(x, halfText, screenW - halfText);
    // The sign of textYAddPos picks the edge it is measured from: the top of the hole for zero or
    // more, the bottom for less.
    const float y = textYAddPos >= 0.f ? anchorMax.y : anchorMin.y;
    const eng::Vec2 anchor = Fraction({x, y * ScreenSize().y});
    box->SetAnchorMin(anchor);
    box->SetAnchorMax(anchor);
    box->SetAnchoredPosition({0.f, textYAddPos});
}

void TutorialEntityClickWait::WholeScreen() {
    const eng::Vec2 size = ScreenSize();
    ClickAble = {0.f, 0.f, size.x, size.y};
}

// Not symmetrical: hiding also takes clickobj away, while showing leaves it to ShowAt.
void TutorialEntityClickWait::SetHighlight(bool shown) {
    SetActive(maskTrans, shown);
    if (!shown) SetActive(clickobj, false);
}

// The lower edges count as inside and the upper ones do not: x 100 with width 50 accepts 100 but
// not 150.
bool TutorialEntityClickWait::Inside(eng::Vec2 screen) {
    eng::Vec2 point = screen;
    if (checkUI) {
        // The point in the step's own rectangle, measured from its lower-left corner.
        eng::ui::RectTransform* own = GetSceneObject().GetComponent<eng::ui::RectTransform>();
        eng::Vec2 local;
        // A point that cannot be converted counts as outside, so the step goes on waiting.
        if (!own || !own->ScreenPointToLocal(screen, local)) return false;
        const eng::gfx::Rect r = own->Rect();
        point = {local.x - r.x, local.y - r.y};
    }
    return point.x >= ClickAble.x && point.x < ClickAble.XMax() && point.y >= ClickAble.y &&
           point.y < ClickAble.YMax();
}

void TutorialEntityClickWait::Update() {
    if (Complete) return;
    // A press must be seen after the step starts, so letting go of a touch that was already down
    // does not complete it. The position is tested at the release only, and a release outside
    // leaves the step waiting.
    if (PointerRelease::PressedThisFrame()) isClicked = true;
    if (!isClicked) return;
    const std::optional<eng::Vec2> released = PointerRelease::ThisFrame();
    if (released && Inside(*released)) Clicked();
}

// Done runs before the tap is handed on, so the target's own handler already finds this step
// complete and its activeList hidden.
void TutorialEntityClickWait::Clicked() {
    SetHighlight(false);
    Done();
    HandOnTap();
}

void TutorialEntityClickWait::HandOnTap() {
    // Read through the Ref again, since the target may have gone while the step waited.
    eng::SceneObject* object = clickTarget.Get();
    if (!object || object->IsDestroying()) return;
    if (auto* button = object->GetComponent<eng::ui::Button>()) {
        if (button->IsInteractable()) button->Click();
        // A button ends the search even when it is not interactable, so no other handler on the
        // object gets the tap.
        return;
    }
    eng::ui::PointerEventData tap;
    if (auto* toggle = object->GetComponent<eng::ui::Toggle>()) {
        toggle->OnPointerClick(tap);
        return;
    }
    if (auto* callback = object->GetComponent<ClickCallback>()) {
        callback->TutorialClick();
        return;
    }
    if (auto* pressed = object->GetComponent<ButtonPressed>()) pressed->OnPointerUp(tap);
}

// Only template fields are listed; ClickAble, isClicked and clickTarget are set anew by
// StartEntity.
void TutorialEntityClickWait::Serialize(eng::Fields& fields) {
    SerializeEntity(fields);
    fields.Field("mask", mask);
    fields.Field("maskTrans", maskTrans);
    fields.Field("id", id, kTutorialIdentNames);
    fields.Field("target", target);
    fields.Field("clickobj", clickobj);
    fields.Field("paddingValue", paddingValue);
    fields.Field("paddingAddYValue", paddingAddYValue);
    fields.Field("ClickableOffsetMin", ClickableOffsetMin);
    fields.Field("ClickableOffsetMax", ClickableOffsetMax);
    fields.Field("textContext", textContext);
    fields.Field("rectText", rectText);
    fields.Field("textKey", textKey);
    fields.Field("textYAddPos", textYAddPos);
    fields.Field("checkUI", checkUI);
}
