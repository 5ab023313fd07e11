/*
 * Builds small UI trees from code: AddRect creates a child object with a RectTransform, and
 * panels, labels and buttons are layered on top of it. A button is a panel with a label stretched
 * across it, so a change to one of the lower helpers shows in those above. Stretch and Pinned
 * produce the anchors the adders take, and the canvas helpers keep the whole tree on the last
 * sorting layer.
 */
#include "engine/devtools/OverlayUi.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::devtools::overlay {

ui::RectAnchors Stretch(Vec2 anchorMin, Vec2 anchorMax, float inset) {
    ui::RectAnchors a;
    a.anchorMin = anchorMin;
    a.anchorMax = anchorMax;
    a.pivot = {0.5f, 0.5f};
    a.anchoredPosition = {};
    // The size is relative to the anchored span, so it shrinks by the inset twice per axis: an
    // inset of 10 gives -20, which the centred pivot splits into 10 on each side.
    a.sizeDelta = {-2.f * inset, -2.f * inset};
    return a;
}

ui::RectAnchors Pinned(Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size) {
    ui::RectAnchors a;
    // Equal anchors leave no span to stretch over, so sizeDelta is the full size here.
    a.anchorMin = a.anchorMax = anchor;
    a.pivot = pivot;
    a.anchoredPosition = offset;
    a.sizeDelta = size;
    return a;
}

ui::Canvas& AddTopCanvas(SceneObject& object, int sortingOrder) {
    auto* canvas = object.AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    KeepOnTop(*canvas);
    object.AddComponent<ui::CanvasScaler>();  // defaults: 1080 x 1920 reference, matched by width
    return *canvas;
}

void KeepOnTop(ui::Canvas& canvas) {
    const std::vector<std::string>& layers = Layers::SortingLayers();
    // With no layers loaded the canvas keeps the layer it has, and back() is never called on an
    // empty vector.
    if (layers.empty() || canvas.SortingLayerName() == layers.back()) return;
    canvas.SetSortingLayerName(layers.back());
}

SceneObject& AddRect(std::string name, SceneObject& parent, const ui::RectAnchors& anchors) {
    SceneObject* object = SceneObject::Create(std::move(name), &parent);
    object->AddComponent<ui::RectTransform>()->SetAnchors(anchors);
    return *object;
}

ui::Image& AddPanel(std::string name, SceneObject& parent, const ui::RectAnchors& anchors, Color color) {
    auto* image = AddRect(std::move(name), parent, anchors).AddComponent<ui::Image>();
    image->SetColor(color);
    return *image;
}

ui::Text& AddLabel(std::string name, SceneObject& parent, const ui::RectAnchors& anchors,
                   std::string_view text, float fontSize, Color color, ui::TextAnchor alignment) {
    auto* label = AddRect(std::move(name), parent, anchors).AddComponent<ui::Text>();
    label->SetRichTextEnabled(false);  // shown text is data (log lines, unit ids), never markup
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    return *label;
}

ui::Button& AddButton(std::string name, SceneObject& parent, const ui::RectAnchors& anchors,
                      std::string_view caption, Color color, Color captionColor) {
    ui::Image& face = AddPanel(std::move(name), parent, anchors, color);
    SceneObject& object = face.GetSceneObject();
    auto* button = object.AddComponent<ui::Button>();
    // The caption is half as tall as the button: a height of 120 gives a font size of 60. A
    // stretched button has a sizeDelta.y of zero or less, which says nothing about its height, so
    // 80 stands in and gives 40.
    const float height = anchors.sizeDelta.y > 0.f ? anchors.sizeDelta.y : 80.f;
    AddLabel("Caption", object, Stretch({0, 0}, {1, 1}), caption, height * 0.5f, captionColor,
             ui::TextAnchor::MiddleCenter);
    return *button;
}

}  // namespace eng::devtools::overlay
