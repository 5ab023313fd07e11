#include "engine/core/Layers.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {

struct LayerTables {
    std::vector<std::string> names;           // index = layer
    std::vector<uint16_t> masks;              // index = layer
    std::vector<std::string> sortingLayers;   // draw order
    LayerTables() { Defaults(); }
    void Defaults() {
        names.assign(Layers::kMaxLayers, "");
        names[0] = "Default";
        names[5] = "UI";
        masks.assign(Layers::kMaxLayers, 0xFFFF);
        sortingLayers = {"Default"};
    }
};

LayerTables& T() {
    static LayerTables t;
    return t;
}

const std::string kEmpty;

}  // namespace

int Layers::NameToLayer(std::string_view name) {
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
    return layer >= 0 && layer < kMaxLayers ? T().masks[static_cast<size_t>(layer)] : 0xFFFF;
}

bool Layers::Collides(int a, int b) { return (MaskBits(a) & CategoryBits(b)) && (MaskBits(b) & CategoryBits(a)); }

int Layers::SortingLayerIndex(std::string_view name) {
    auto& s = T().sortingLayers;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == name) return static_cast<int>(i);
    return -1;
}

const std::vector<std::string>& Layers::SortingLayers() { return T().sortingLayers; }

void Layers::ResetToDefaults() { T().Defaults(); }

// {"layers": {"Default": 0, "Player": 8, ...}, "sortingLayers": ["Default", "Page", ...],
//  "ignoreCollisions": [["Player", "Customer"], ...]}
bool Layers::Load(const nlohmann::json& doc, std::string* error) {
    LayerTables next;
    try {
        if (!doc.is_object()) throw std::runtime_error("the document is not an object");
        if (doc.contains("layers")) {
            for (auto& [name, value] : doc.at("layers").items()) {
                int index = value.get<int>();
                if (index < 0 || index >= kMaxLayers)
                    throw std::runtime_error("layer '" + name + "' index out of 0..15");
                next.names[static_cast<size_t>(index)] = name;
            }
        }
        if (doc.contains("sortingLayers")) {
            next.sortingLayers = doc.at("sortingLayers").get<std::vector<std::string>>();
            if (next.sortingLayers.empty()) throw std::runtime_error("sortingLayers is empty");
        }
        if (doc.contains("ignoreCollisions")) {
            for (auto& pair : doc.at("ignoreCollisions")) {
                auto names = pair.get<std::vector<std::string>>();
                if (names.size() != 2) throw std::runtime_error("ignoreCollisions entries are name pairs");
                int ids[2];
                for (int k = 0; k < 2; ++k) {
                    ids[k] = -1;
                    for (size_t i = 0; i < next.names.size(); ++i)
                        if (next.names[i] == names[static_cast<size_t>(k)]) ids[k] = static_cast<int>(i);
                    if (ids[k] < 0) throw std::runtime_error("ignoreCollisions names unknown layer '" + names[static_cast<size_t>(k)] + "'");
                }
                next.masks[static_cast<size_t>(ids[0])] &= static_cast<uint16_t>(~CategoryBits(ids[1]));
                next.masks[static_cast<size_t>(ids[1])] &= static_cast<uint16_t>(~CategoryBits(ids[0]));
            }
        }
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    T() = std::move(next);
    return true;
}

}  // namespace eng
