#pragma once
// Object layers (physics filtering, role checks) and sorting layers (draw order), by name.
// Loaded from assets/layers.json (assets/LayersFile.h); "Default" is layer 0 and sorting layer 0.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Layers {
  public:
    static constexpr int kMaxLayers = 16;  // Box2D filter bits are 16 wide

    // -1 when the name is unknown.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // Whether objects on layers a and b make contacts (collision matrix; default all).
    static bool Collides(int a, int b);
    static uint16_t CategoryBits(int layer) { return static_cast<uint16_t>(1u << (layer & 15)); }
    static uint16_t MaskBits(int layer);

    // Sorting layers in draw order (first drawn first). -1 when unknown.
    static int SortingLayerIndex(std::string_view name);
    static const std::vector<std::string>& SortingLayers();

    // What the lookups read; assets/LayersFile fills it from layers.json.
    struct Tables {
        std::array<std::string, kMaxLayers> names;  // index = layer; "" when unused
        std::array<uint16_t, kMaxLayers> masks{};   // index = layer: the layers it makes contacts with
        std::vector<std::string> sortingLayers;     // draw order
    };
    // "Default" at 0 and "UI" at 5, every pair colliding, the one sorting layer "Default".
    static Tables Defaults();
    // Replaces the tables; without sorting layers there is still "Default".
    static void Replace(Tables tables);
    static void ResetToDefaults();
};

}  // namespace eng
