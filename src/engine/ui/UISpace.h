#pragma once
// Where UI elements are in the spaces the renderer draws in. Screen canvases map to logical screen px
// (y up, origin bottom-left, 1080 x 1920 by default); world canvases map through their Transform to world
// units. Canvas space is a root canvas's own rect, bottom-left at (0, 0), in canvas units.
#include <array>
#include "engine/core/Transform.h"
#include "engine/core/Vec.h"
#include "engine/gfx/DrawTypes.h"

namespace eng {
class SceneObject;
}

namespace eng::ui {

class Canvas;
class RectTransform;

// The logical screen size the UI lays out against: the renderer's view (Camera::ScreenSize), unless a
// test set its own.
Vec2 ViewSize();
// Tests: lay out against `size` logical px; a zero size restores the renderer's.
void SetViewSizeOverride(Vec2 size);

// Sizes a root screen canvas to the view and drives its Transform (see Canvas.h); any other canvas gets
// its rect back.
void DriveRootCanvas(Canvas& canvas);

// Root canvas local space (pivot = origin) -> draw space.
Affine2 RootToSpace(Canvas& root);
// The local TRS of every object from below `ancestor` down to `object`, composed.
Affine2 RelativeMatrix(const SceneObject& object, const SceneObject& ancestor);

struct ElementPlacement {
    Affine2 toSpace;  // element local space -> draw space
    gfx::Space space = gfx::Space::Screen;
    Canvas* root = nullptr;  // null when no canvas is above (then toSpace is LocalToWorld)
};
ElementPlacement PlacementOf(const SceneObject& element);

gfx::Rect CanvasRectOf(RectTransform& rect);
std::array<Vec2, 4> WorldCornersOf(RectTransform& rect);
bool ScreenPointToLocalPoint(RectTransform& rect, Vec2 screen, Vec2& local);
// A logical screen point in the draw space of `space` (world through the main camera); false without a
// camera for the world.
bool ScreenToSpace(Vec2 screen, gfx::Space space, Vec2& out);

// Bounding box of `rect` (local units) under `m`.
gfx::Rect TransformedBounds(const Affine2& m, const gfx::Rect& rect);

}  // namespace eng::ui
