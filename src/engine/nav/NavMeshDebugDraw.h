#pragma once
// eng::nav::NavMeshDebugDraw: draws a navigation mesh over the world for debugging: every walkable
// triangle as a translucent fill with an outline, in world space through the renderer (submitted in
// LateUpdate, so it belongs to the same frame). Off by default: SetEnabled(true) turns it on. Draws
// nothing while the mesh is not ready or has gone.
//
// Template: {"type": "NavMeshDebugDraw", "enabled": false, "fillColor": "#33CCFF55", "outlineColor":
//            "#33CCFF", "outlineWidth": 0.04, "sortingLayer": "", "sortingOrder": 32767}
// The mesh itself is handed over from code (SetMesh).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/gfx/DrawTypes.h"

namespace eng::gfx {
class Renderer;
}

namespace eng::nav {

class NavMesh;

class NavMeshDebugDraw final : public Component {
  public:
    NavMeshDebugDraw();  // disabled

    // Held weakly: the mesh's owner keeps it (as a shared_ptr); once it is freed nothing is drawn.
    void SetMesh(std::weak_ptr<const NavMesh> mesh) { mesh_ = std::move(mesh); }

    Color FillColor() const { return fillColor_; }
    void SetFillColor(Color c) { fillColor_ = c; }
    Color OutlineColor() const { return outlineColor_; }
    void SetOutlineColor(Color c) { outlineColor_ = c; }
    float OutlineWidth() const { return outlineWidth_; }  // world units, typical 0.02..0.1; 0 = no outline
    void SetOutlineWidth(float worldUnits) { outlineWidth_ = worldUnits; }
    // Empty (the default): the top-most sorting layer, so the mesh shows over the stage's sprites.
    const std::string& SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(std::string name) { sortingLayer_ = std::move(name); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    void Serialize(Fields& fields) override;

  protected:
    void LateUpdate() override;

  private:
    void AddTriangle(Vec2 a, Vec2 b, Vec2 c);
    void AddEdge(Vec2 a, Vec2 b);
    // Submits what is batched (index buffers are 16 bit, so large meshes go in several batches).
    void Flush();
    gfx::SortKey Key() const;

    std::weak_ptr<const NavMesh> mesh_;
    Color fillColor_{0.2f, 0.8f, 1.f, 0.33f};
    Color outlineColor_{0.2f, 0.8f, 1.f, 1.f};
    float outlineWidth_ = 0.04f;
    std::string sortingLayer_;
    int sortingOrder_ = 32767;

    // Frame scratch; capacity kept between frames.
    gfx::Renderer* renderer_ = nullptr;  // set only inside LateUpdate
    gfx::SortKey key_;
    std::vector<gfx::Vertex> fillVertices_, lineVertices_;
    std::vector<uint16_t> fillIndices_, lineIndices_;
};

}  // namespace eng::nav
