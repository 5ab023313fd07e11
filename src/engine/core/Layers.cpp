/*
 * Answers layer and sorting-layer lookups from one shared set of tables, which starts as the
 * defaults and is replaced whole. References into it that a caller keeps can change or dangle
 * after a later Replace.
 */
#include "engine/core/Layers.h"

namespace eng {

namespace {

Layers::Tables& T() {
    static Layers::Tables t = Layers::Defaults();
    return t;
}

const std::string kEmpty;

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unused layers are named "", so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    auto& n = T().names;
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    auto& n = T().names;
    return layer >= 0 && layer < kMaxLayers ? n[static_cast<size_t>(layer)] : kEmpty;
}

uint16_t Layers::MaskBits(int layer) {
    // Out of range, the mask accepts every category, while CategoryBits wraps the index: layer 17
    // gets the bit of layer 1.
    return layer >= 0 && layer < kMaxLayers ? T().masks[static_cast<size_t>(layer)] : 0xFFFF;
}

bool Layers::Collides(int a, int b) {
    // Either layer's mask can veto the pair.
    return (MaskBits(a) & CategoryBits(b)) && (MaskBits(b) & CategoryBits(a));
}

int Layers::SortingLayerIndex(std::string_view name) {
    auto& s = T().sortingLayers;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == name) return static_cast<int>(i);
    return -1;
}

const std::vector<std::string>& Layers::SortingLayers() {
    return T().sortingLayers;
}

Layers::Tables Layers::Defaults() {
    Tables t;
    t.names[0] = "Default";
    t.names[5] = "UI";
    t.masks.fill(0xFFFF);
    t.sortingLayers = {"Default"};
    return t;
}

void Layers::Replace(Tables tables) {
    if (tables.sortingLayers.empty()) tables.sortingLayers = {"Default"};
    T() = std::move(tables);
}

void Layers::ResetToDefaults() {
    T() = Defaults();
}

}  // namespace eng
