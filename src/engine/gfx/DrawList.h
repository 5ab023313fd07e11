#pragma once
// The frame's items in submission order, with their geometry in shared vertex/index buffers. Sorting
// produces an index order; the buffers keep their capacity across frames so steady frames do not allocate.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include "engine/gfx/DrawTypes.h"

namespace eng::gfx {

class Texture;

struct DrawItem {
    SortKey key;
    uint32_t sequence = 0;
    Space space = Space::World;
    bool hasClip = false;
    Rect clip;                         // in the item's space
    std::shared_ptr<Texture> texture;  // null: solid colour
    // The quads of a sliced or filled image: the software renderer copies each axis-aligned one as a
    // rectangle on whole output pixels (seamless between pieces) instead of rasterising its triangles.
    bool imagePieces = false;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Vertices as submitted: position in the item's space, uv already in texture coordinates (0..1 of the
// whole texture, v down as the texture is stored).
struct ItemVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

class DrawList {
  public:
    // Starts an item; add its vertices/indices (indices relative to the item's first vertex) right after.
    DrawItem& Begin(SortKey key, Space space, const std::optional<Rect>& clip,
                    std::shared_ptr<Texture> texture);
    void AddVertex(Vec2 position, Vec2 uv, Color color) {
        vertices_.push_back({position, uv, color});
        ++items_.back().vertexCount;
    }
    void AddIndex(uint32_t relative) {
        indices_.push_back(relative);
        ++items_.back().indexCount;
    }
    // Two triangles over the last four vertices added in order (quad corners 0-1-2-3 around).
    void AddQuadIndices(uint32_t firstRelative);
    // Drops the item begun last when it ended up without triangles.
    void DropIfEmpty();

    void Clear();
    // Fills Order() with item indices in draw order (see SortKey).
    void Sort();

    size_t Size() const { return items_.size(); }
    const std::vector<DrawItem>& Items() const { return items_; }
    DrawItem& Last() { return items_.back(); }  // the item begun last; the list must not be empty
    const std::vector<uint32_t>& Order() const { return order_; }
    const std::vector<ItemVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }

    // Strict draw-order comparison of two items (exposed for tests).
    static bool DrawsBefore(const DrawItem& a, const DrawItem& b);

  private:
    std::vector<DrawItem> items_;
    std::vector<uint32_t> order_;
    std::vector<ItemVertex> vertices_;
    std::vector<uint32_t> indices_;
    uint32_t nextSequence_ = 0;
};

}  // namespace eng::gfx
