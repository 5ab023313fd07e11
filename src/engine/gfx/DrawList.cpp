/*
 * Collects a frame's draw items over shared vertex and index buffers and works out their drawing
 * order. Begin opens an item at the current buffer ends, and whatever is added next counts toward
 * it. Sort orders indices and leaves the items in place, so it has to run after the last item is
 * added and before Order is read.
 */
#include "engine/gfx/DrawList.h"

#include <algorithm>
#include "engine/gfx/Texture.h"

namespace eng::gfx {

// The returned reference lasts only until the next Begin, which may move the items in memory.
DrawItem& DrawList::Begin(SortKey key, Space space, const std::optional<Rect>& clip,
                          std::shared_ptr<Texture> texture) {
    DrawItem& item = items_.emplace_back();
    item.key = key;
    if (item.key.y != item.key.y) item.key.y = 0.f;  // NaN would break the sort's ordering
    item.sequence = nextSequence_++;
    item.space = space;
    item.hasClip = clip.has_value();
    if (clip) item.clip = *clip;
    item.texture = std::move(texture);
    // An item owns one unbroken run of each buffer, so its geometry must be complete before
    // another item begins.
    item.firstVertex = static_cast<uint32_t>(vertices_.size());
    item.firstIndex = static_cast<uint32_t>(indices_.size());
    return item;
}

void DrawList::AddQuadIndices(uint32_t first) {
    // With first = 4 this adds 4, 5, 6 and 4, 6, 7, two triangles sharing the diagonal that
    // FindAxisQuad expects.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) AddIndex(first + i);
}

void DrawList::DropIfEmpty() {
    if (items_.empty() || items_.back().indexCount > 0) return;
    // This refers into items_, so both buffers are cut back before the item is popped.
    const DrawItem& item = items_.back();
    vertices_.resize(item.firstVertex);
    indices_.resize(item.firstIndex);
    items_.pop_back();
}

void DrawList::Clear() {
    items_.clear();
    order_.clear();
    vertices_.clear();
    indices_.clear();
    nextSequence_ = 0;
}

bool DrawList::DrawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.space != b.space) return a.space == Space::World;  // screen space overlays the world
    if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
    if (a.key.order != b.key.order) return a.key.order < b.key.order;
    if (a.key.y != b.key.y) return a.key.y > b.key.y;  // higher first: lower y ends up in front
    return a.sequence < b.sequence;
}

void DrawList::Sort() {
    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // The sequence number makes the order total, so the unstable (allocation-free) sort is exact.
    std::sort(order_.begin(), order_.end(),
              [this](uint32_t a, uint32_t b) { return DrawsBefore(items_[a], items_[b]); });
}

}  // namespace eng::gfx
