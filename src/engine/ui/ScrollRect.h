#pragma once
// eng::ui::ScrollRect: drags its content inside a viewport. Template fields:
//     {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": false,
//      "vertical": true, "movementType": "Clamped" | "Unrestricted", "inertia": true,
//      "decelerationRate": 0.135}
// Put a RectMask on the viewport to clip the content. Without a viewport the scroll rect's own rect is
// used. Clamped keeps the content covering the viewport (content smaller than the viewport sits at its
// top-left). decelerationRate is the fraction of the fling speed left after one second (0..1). Drags
// reach it only when no child closer to the touch handles drags itself.
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/gfx/DrawTypes.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIEvent.h"

namespace eng::ui {

enum class MovementType : uint8_t { Unrestricted, Clamped };

class ScrollRect final : public UIComponent,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
  public:
    UIEvent<Vec2> onValueChanged;  // normalized position after a move

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* Viewport() const { return viewport_.Get(); }
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType m) { movementType_ = m; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float r) { decelerationRate_ = r; }

    bool IsDragging() const { return dragging_; }
    Vec2 Velocity() const { return velocity_; }  // content units per second
    void StopMovement() { velocity_ = {}; }

    // 0 = content scrolled to its bottom (left), 1 = to its top (right); 0 when it does not overflow.
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void Serialize(Fields& fields) override;

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    RectTransform& ViewRect();
    // Content bounds and the viewport rect, both in the viewport's local space.
    bool Bounds(gfx::Rect& content, gfx::Rect& view);
    // Moves the content by `delta` given in the viewport's local space (along the enabled axes only,
    // unless `anyAxis`).
    void MoveContent(Vec2 delta, bool anyAxis = false);
    // The move that brings the content back inside (viewport space); zero when it already is.
    Vec2 ClampOffset();
    Vec2 NormalizedPosition();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Clamped;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    bool dragging_ = false;
    Vec2 velocity_{};
};

}  // namespace eng::ui
