/*
 * Clamps a group's alpha on assignment, answers whether an object may be interacted with by
 * walking up its ancestors, and maps the three settings to template fields.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"

namespace eng::ui {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.f, 1.f);
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            // A disabled or dying group counts as absent, so it cannot block the subtree.
            if (g && g->Enabled() && !g->IsDestroying() && !g->interactable_) return false;
        }
    }
    return true;
}

void CanvasGroup::Serialize(Fields& f) {
    f.Field("alpha", alpha_);
    f.Field("interactable", interactable_);
    f.Field("blocksRaycasts", blocksRaycasts_);
}

}  // namespace eng::ui
