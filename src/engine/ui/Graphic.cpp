/*
 * Combines colours and gives concrete graphics their shared rect access and template fields.
 * Rect() adds a RectTransform when the object has none, so callers get a reference without a null
 * check.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

Color Graphic::DrawColor(float groupAlpha) const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * groupAlpha};
}

RectTransform& Graphic::Rect() {
    RectTransform* rt = GetComponent<RectTransform>();
    return rt ? *rt : *GetSceneObject().AddComponent<RectTransform>();
}

Vec2 Graphic::PreferredSize() {
    return Rect().Size();
}

void Graphic::SerializeGraphic(Fields& f) {
    f.Field("color", color_);
    f.Field("raycastTarget", raycastTarget_);
}

}  // namespace eng::ui
