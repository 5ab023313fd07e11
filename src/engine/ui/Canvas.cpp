/*
 * Works out a canvas's scale and sorting by walking up the object tree. Render mode and scale come
 * from the root canvas, sorting from the nearest canvas that overrides it. No result is cached, so
 * reparenting or disabling a canvas shows in the next query. While enabled, a canvas is registered
 * with the EventSystem.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include "engine/assets/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISpace.h"

namespace eng::ui {

namespace {

constexpr EnumName<RenderMode> kRenderModeNames[] = {
    {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
    {"WorldSpace", RenderMode::WorldSpace},
};

}  // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    if (mode == RenderMode::WorldSpace) {
        if (RectTransform* rt = GetComponent<RectTransform>()) rt->SetDrivenSize(false);
    } else {
        DriveRootCanvas(*this);
    }
}

void Canvas::SetSortingLayerName(std::string name) {
    sortingLayer_ = std::move(name);
    CheckSortingLayer();
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = std::clamp(order, kMinSortingOrder, kMaxSortingOrder);
}

// Only warns: the unknown name is kept, and ResolvedSorting turns its negative index into 0.
void Canvas::CheckSortingLayer() const {
    if (Layers::SortingLayerIndex(sortingLayer_) < 0)
        Log::Warning("canvas '" + Name() + "': unknown sorting layer '" + sortingLayer_ +
                     "', drawn as Default");
}

// Disabled canvases are passed over, so a nested canvas attaches to the next enabled one above;
// null makes this canvas a root.
Canvas* Canvas::ParentCanvas() const {
    for (SceneObject* o = GetSceneObject().Parent(); o; o = o->Parent()) {
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) return c;
    }
    return nullptr;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    while (Canvas* up = root->ParentCanvas()) root = up;
    return *root;
}

// Layer and order are taken from the same canvas. A nested canvas with order 5 and no override,
// under a root with order 2, resolves to 2.
CanvasSorting Canvas::ResolvedSorting() const {
    const Canvas* c = this;
    while (!c->overrideSorting_) {
        const Canvas* up = c->ParentCanvas();
        if (!up) break;
        c = up;
    }
    return {std::max(0, Layers::SortingLayerIndex(c->sortingLayer_)), c->sortingOrder_};
}

bool Canvas::IsWorldSpace() {
    return RootCanvas().renderMode_ == RenderMode::WorldSpace;
}

float Canvas::ScaleFactor() {
    Canvas& root = RootCanvas();
    if (root.renderMode_ == RenderMode::WorldSpace) return 1.f;
    CanvasScaler* scaler = root.GetComponent<CanvasScaler>();
    return scaler && scaler->Enabled() ? scaler->ScaleFactorFor(ViewSize()) : 1.f;
}

RectTransform& Canvas::Rect() {
    RectTransform* rt = GetComponent<RectTransform>();
    return rt ? *rt : *GetSceneObject().AddComponent<RectTransform>();
}

void Canvas::Awake() {
    Rect();
    CheckSortingLayer();
    // Serialize exposes the field directly, bypassing the clamp in SetSortingOrder, so the range
    // is enforced here.
    sortingOrder_ = std::clamp(sortingOrder_, kMinSortingOrder, kMaxSortingOrder);
}

void Canvas::OnEnable() {
    EventSystem::Get().AddCanvas(*this);
    DriveRootCanvas(*this);
}

void Canvas::OnDisable() {
    if (RectTransform* rt = GetComponent<RectTransform>()) rt->SetDrivenSize(false);
    EventSystem::Get().RemoveCanvas(*this);
}

void Canvas::Serialize(Fields& f) {
    f.Field("renderMode", renderMode_, kRenderModeNames);
    f.Field("sortingLayer", sortingLayer_);
    f.Field("sortingOrder", sortingOrder_);
    f.Field("overrideSorting", overrideSorting_);
}

}  // namespace eng::ui
