#pragma once
// eng::ui::Canvas: the root of a UI tree, or a nested canvas inside one. Template fields:
//     {"type": "Canvas", "renderMode": "ScreenSpaceOverlay" | "WorldSpace", "sortingLayer": "Page",
//      "sortingOrder": 0, "overrideSorting": false}
//
// A screen-space canvas fills the logical screen: its rect is the screen size divided by the scale
// factor (CanvasScaler on the same object, else 1), and its Transform is driven so that its children's
// world positions are logical screen px (y up, origin bottom-left) when the canvas object sits under an
// untransformed parent. A world-space canvas is placed by its Transform and sized by its RectTransform's
// sizeDelta; it is drawn through the main camera.
//
// Sorting: a root canvas, or a nested one with overrideSorting, sorts by (sorting layer, sortingOrder);
// a nested canvas without it inherits its parent canvas's sorting and draws in hierarchy order inside it.
#include <string>
#include "engine/ui/UIComponent.h"

namespace eng::ui {

class RectTransform;

enum class RenderMode : uint8_t { ScreenSpaceOverlay, WorldSpace };

struct CanvasSorting {
    int layer = 0;  // sorting layer index (eng::Layers::SortingLayerIndex)
    int order = 0;  // order in layer, -32768..32767
    constexpr bool operator==(const CanvasSorting&) const = default;
};

class Canvas final : public UIComponent {
  public:
    static constexpr int kMinSortingOrder = -32768;
    static constexpr int kMaxSortingOrder = 32767;

    UIRole Role() const override { return UIRole::Canvas; }

    RenderMode GetRenderMode() const { return renderMode_; }
    // Switching to world space releases the rect and Transform that screen space drove (they stay as they
    // were left: place the canvas after switching).
    void SetRenderMode(RenderMode mode);
    const std::string& SortingLayerName() const { return sortingLayer_; }
    // Unknown names sort as "Default" (with a warning).
    void SetSortingLayerName(std::string name);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);  // clamped to -32768..32767
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }

    // The nearest enabled canvas above this one (null for a root).
    Canvas* ParentCanvas() const;
    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    Canvas& RootCanvas();
    // Whether this canvas starts its own sort group (root or overriding).
    bool SortsOnItsOwn() const { return overrideSorting_ || IsRootCanvas(); }
    // The sorting this canvas draws with, inherited up to the nearest root or overriding canvas.
    CanvasSorting ResolvedSorting() const;
    // The root canvas's render mode.
    bool IsWorldSpace();
    // Canvas units -> logical screen px for screen canvases (root's CanvasScaler, else 1).
    float ScaleFactor();

    RectTransform& Rect();

    void Serialize(Fields& fields) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void CheckSortingLayer() const;

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

}  // namespace eng::ui
