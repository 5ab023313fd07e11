/*
 * Keeps a selected option index in step with a caption text and builds the open list from scene
 * objects on demand. Show creates a blocker under the root canvas, with the list and its items
 * below it; each item holds a pointer to the dropdown and its own index. There is no separate open
 * flag: the dropdown is expanded while its blocker is alive.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include "engine/assets/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownBlocker.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISpace.h"

namespace eng::ui {

namespace {

constexpr float kItemTextInset = 20.f;  // canvas units between an item's edge and its label

RectTransform& AddRect(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                       Vec2 sizeDelta) {
    RectTransform* rt = o.AddComponent<RectTransform>();
    RectAnchors a;
    a.anchorMin = anchorMin;
    a.anchorMax = anchorMax;
    a.pivot = pivot;
    a.anchoredPosition = position;
    a.sizeDelta = sizeDelta;
    rt->SetAnchors(a);
    return *rt;
}

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // Re-clamps silently: value 4 with three new options becomes 2. Set returns early when the
    // index is unchanged, so the caption is refreshed separately in case the text at that index
    // differs.
    Set(value_, false);
    ShowCaption();
}

void Dropdown::SetValue(int value) {
    Set(value, true);
}
void Dropdown::SetValueWithoutNotify(int value) {
    Set(value, false);
}

void Dropdown::Set(int value, bool notify) {
    value = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    if (value == value_) return;
    value_ = value;
    ShowCaption();
    // Value and caption are already updated here, so listeners see the new state. Code listeners
    // run before the template bindings.
    if (notify) {
        onValueChanged.Invoke(value_);
        onValueChangedBinding_.Invoke();
    }
}

void Dropdown::SetCaptionText(Text* text) {
    caption_ = text;
    ShowCaption();
}

void Dropdown::ShowCaption() {
    Text* t = caption_.Get();
    if (!t) return;
    t->SetText(value_ >= 0 && value_ < static_cast<int>(options_.size())
                   ? options_[static_cast<size_t>(value_)]
                   : std::string());
}

SceneObject* Dropdown::ListObject() const {
    return list_.IsAlive() ? list_.Get() : nullptr;
}

void Dropdown::Show() {
    if (IsExpanded() || options_.empty()) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    RectTransform* own = GetComponent<RectTransform>();
    if (!canvas || !own) return;
    Canvas& root = canvas->RootCanvas();
    const CanvasSorting sorting = canvas->ResolvedSorting();
    const auto& layerNames = Layers::SortingLayers();

    // The blocker covers the root canvas; its local space is canvas space (bottom-left origin).
    SceneObject* blocker = SceneObject::Create("Dropdown Blocker", &root.GetSceneObject());
    AddRect(*blocker, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {}, {});
    Canvas* over = blocker->AddComponent<Canvas>();
    // Without the override the blocker would inherit its parent canvas's sorting, and the order
    // set below would have no effect.
    over->SetOverrideSorting(true);
    if (sorting.layer < static_cast<int>(layerNames.size()))
        over->SetSortingLayerName(layerNames[static_cast<size_t>(sorting.layer)]);
    over->SetSortingOrder(Canvas::kMaxSortingOrder);
    // The canvas pass collects only objects with a graphic, so the blocker needs one to be hit;
    // the clear color keeps it invisible.
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    blocker->AddComponent<DropdownBlocker>()->owner = this;
    blocker_ = blocker;

    const gfx::Rect at = own->CanvasRect();
    const float height = itemHeight_ * static_cast<float>(options_.size());
    // With the dropdown's bottom edge at y 300 and items 80 high, three options need 240 and fit
    // below. Five need 400, so the list's bottom edge goes on the dropdown's top edge instead.
    const bool below = at.y - height >= 0.f;
    SceneObject* list = SceneObject::Create("Dropdown List", blocker);
    AddRect(*list, {0.f, 0.f}, {0.f, 0.f}, {0.f, below ? 1.f : 0.f}, {at.x, below ? at.y : at.YMax()},
            {at.w, height});
    list->AddComponent<Image>()->SetColor(listColor_);
    list_ = list;

    for (size_t i = 0; i < options_.size(); ++i) {
        SceneObject* item = SceneObject::Create("Item " + std::to_string(i), list);
        // Items stretch across the list and hang from its top edge: item 2 at height 80 starts at
        // y -160.
        AddRect(*item, {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -itemHeight_ * static_cast<float>(i)},
                {0.f, itemHeight_});
        item->AddComponent<Image>()->SetColor(static_cast<int>(i) == value_ ? selectedColor_ : itemColor_);
        DropdownItem* pick = item->AddComponent<DropdownItem>();
        pick->owner = this;
        pick->index = static_cast<int>(i);

        SceneObject* label = SceneObject::Create("Label", item);
        // On stretched anchors a negative size delta shrinks the label: 40 units in total, 20 on
        // each side.
        AddRect(*label, {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {}, {-2.f * kItemTextInset, 0.f});
        Text* text = label->AddComponent<Text>();
        text->SetText(options_[i]);
        text->SetFontSize(fontSize_);
        text->SetColor(textColor_);
        text->SetAlignment(TextAnchor::MiddleLeft);
        text->SetWrap(false);
    }
}

void Dropdown::Hide() {
    // The list is a child of the blocker, so destroying the blocker takes it along.
    if (SceneObject* b = blocker_.Get(); b && blocker_.IsAlive()) b->Destroy();
    blocker_.Reset();
    list_.Reset();
}

void Dropdown::Pick(int index) {
    // Closing first means listeners run with the list already closed, and one that calls Show
    // again is not undone.
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Awake() {
    Selectable::Awake();
    // Brings a value loaded from a template into range without notifying listeners.
    value_ = options_.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
    ShowCaption();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The blocker hangs under the root canvas, not under this object, so disabling the dropdown
    // would otherwise leave it open.
    Hide();
}

void Dropdown::Serialize(Fields& f) {
    SerializeSelectable(f);
    f.Field("options", options_);
    f.Field("value", value_);
    f.Field("captionText", caption_);
    f.Field("itemHeight", itemHeight_);
    f.Field("fontSize", fontSize_);
    f.Field("listColor", listColor_);
    f.Field("itemColor", itemColor_);
    f.Field("selectedColor", selectedColor_);
    f.Field("textColor", textColor_);
    f.Field("onValueChanged", onValueChangedBinding_);
}

}  // namespace eng::ui
