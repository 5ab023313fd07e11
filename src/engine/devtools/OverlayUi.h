#pragma once
// Helpers for the engine's own overlays (debug console, simulated ads), which build their UI from code so
// that they work in any scene without a template. Sizes and positions are canvas units of the 1080 x 1920
// reference canvas; anchors are fractions (0..1) of the parent's rect.
#include <string>
#include <string_view>
#include "engine/core/Vec.h"
#include "engine/ui/RectResolve.h"
#include "engine/ui/TextAnchor.h"

namespace eng {
class SceneObject;
}

namespace eng::ui {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace eng::ui

namespace eng::devtools::overlay {

// Anchors that stretch between anchorMin and anchorMax of the parent, inset by `inset` canvas units on
// every side.
ui::RectAnchors Stretch(Vec2 anchorMin, Vec2 anchorMax, float inset = 0.f);
// A fixed-size rect whose pivot sits at `anchor` of the parent, moved by `offset`.
ui::RectAnchors Pinned(Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size);

// A root screen canvas (with a reference-resolution scaler) on `object`, drawn above the game: see KeepOnTop.
ui::Canvas& AddTopCanvas(SceneObject& object, int sortingOrder);
// Puts the canvas on the top-most sorting layer known now (layers may be loaded after the overlay was
// built). Allocates only when the layer actually changes.
void KeepOnTop(ui::Canvas& canvas);

SceneObject& AddRect(std::string name, SceneObject& parent, const ui::RectAnchors& anchors);
// A plain colour rectangle; it takes raycasts, so it shields what lies behind it.
ui::Image& AddPanel(std::string name, SceneObject& parent, const ui::RectAnchors& anchors, Color color);
// Plain (no rich text) label.
ui::Text& AddLabel(std::string name, SceneObject& parent, const ui::RectAnchors& anchors,
                   std::string_view text, float fontSize, Color color, ui::TextAnchor alignment);
// A coloured button with a centred caption.
ui::Button& AddButton(std::string name, SceneObject& parent, const ui::RectAnchors& anchors,
                      std::string_view caption, Color color, Color captionColor = Color::White());

}  // namespace eng::devtools::overlay
