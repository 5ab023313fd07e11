#include "engine/nav/NavMeshDebugDraw.h"

#include <limits>
#include "engine/assets/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/nav/NavMesh.h"

namespace eng::nav {

namespace {

// Leaves room for one more triangle's outline (3 edges x 4 vertices) in a 16-bit index space.
constexpr size_t kBatchVertexLimit = std::numeric_limits<uint16_t>::max() - 12;

void AddQuad(std::vector<gfx::Vertex>& vertices, std::vector<uint16_t>& indices, const Vec2 (&corners)[4],
             Color color) {
    const auto base = static_cast<uint16_t>(vertices.size());
    for (const Vec2& p : corners) vertices.push_back({p, {}, color});
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(base + i));
}

}  // namespace

NavMeshDebugDraw::NavMeshDebugDraw() {
    SetEnabled(false);
}

gfx::SortKey NavMeshDebugDraw::Key() const {
    const int top = static_cast<int>(Layers::SortingLayers().size()) - 1;
    int layer = sortingLayer_.empty() ? top : Layers::SortingLayerIndex(sortingLayer_);
    if (layer < 0) layer = top;  // an unknown name keeps the mesh visible
    return {layer, sortingOrder_, 0.f};
}

void NavMeshDebugDraw::LateUpdate() {
    gfx::Renderer* renderer = gfx::Renderer::Get();
    std::shared_ptr<const NavMesh> mesh = mesh_.lock();
    if (!renderer || !mesh || !mesh->IsReady()) return;
    renderer_ = renderer;
    key_ = Key();
    // Rebuilt every frame: the mesh may be rebuilt at any time and has no change counter; the walk is
    // cheap next to drawing, and the buffers keep their capacity.
    mesh->ForEachTriangle([this](Vec2 a, Vec2 b, Vec2 c) { AddTriangle(a, b, c); });
    Flush();
    renderer_ = nullptr;
}

void NavMeshDebugDraw::AddTriangle(Vec2 a, Vec2 b, Vec2 c) {
    if (fillVertices_.size() > kBatchVertexLimit || lineVertices_.size() > kBatchVertexLimit) Flush();
    const auto base = static_cast<uint16_t>(fillVertices_.size());
    for (const Vec2& p : {a, b, c}) fillVertices_.push_back({p, {}, fillColor_});
    for (uint16_t i : {0, 1, 2}) fillIndices_.push_back(static_cast<uint16_t>(base + i));
    if (outlineWidth_ > 0.f) {
        AddEdge(a, b);
        AddEdge(b, c);
        AddEdge(c, a);
    }
}

void NavMeshDebugDraw::AddEdge(Vec2 a, Vec2 b) {
    const Vec2 along = (b - a).Normalized();
    const Vec2 side = Vec2{-along.y, along.x} * (outlineWidth_ * 0.5f);
    // Extended by half the width at both ends, so that edges meet at the corners.
    const Vec2 start = a - along * (outlineWidth_ * 0.5f), end = b + along * (outlineWidth_ * 0.5f);
    const Vec2 corners[4] = {start - side, end - side, end + side, start + side};
    AddQuad(lineVertices_, lineIndices_, corners, outlineColor_);
}

void NavMeshDebugDraw::Flush() {
    // Fills first: with equal keys the outlines, submitted later, draw over them.
    if (!fillIndices_.empty())
        renderer_->SubmitTriangles(nullptr, fillVertices_, fillIndices_, key_, gfx::Space::World);
    if (!lineIndices_.empty())
        renderer_->SubmitTriangles(nullptr, lineVertices_, lineIndices_, key_, gfx::Space::World);
    fillVertices_.clear();
    fillIndices_.clear();
    lineVertices_.clear();
    lineIndices_.clear();
}

void NavMeshDebugDraw::Serialize(Fields& f) {
    f.Field("fillColor", fillColor_);
    f.Field("outlineColor", outlineColor_);
    f.Field("outlineWidth", outlineWidth_);
    f.Field("sortingLayer", sortingLayer_);
    f.Field("sortingOrder", sortingOrder_);
}

}  // namespace eng::nav
