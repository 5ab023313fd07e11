#pragma once
// eng::ui::CanvasGroup: alpha and input switches for a whole subtree. Template fields:
//     {"type": "CanvasGroup", "alpha": 1, "interactable": true, "blocksRaycasts": true}
// Groups multiply down the tree: an element's alpha is the product of every enabled group above it (its
// own object included); blocksRaycasts false anywhere above takes the subtree out of raycasts;
// interactable false anywhere above makes selectables non-interactable.
#include "engine/tween/IFadeable.h"
#include "engine/ui/UIComponent.h"

namespace eng::ui {

class CanvasGroup final : public UIComponent, public tween::IFadeable {
  public:
    UIRole Role() const override { return UIRole::CanvasGroup; }

    float GetAlpha() const override { return alpha_; }  // 0..1
    void SetAlpha(float alpha) override;
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

    // Whether every enabled group from `object` up allows interaction.
    static bool AllowsInteraction(const SceneObject& object);

    void Serialize(Fields& fields) override;

  private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace eng::ui
