#pragma once
// Sorting layer index for a name: unknown names warn once and fall back to "Default" (0). Internal to gfx.
#include <string_view>

namespace eng::gfx {

int SortingLayerIndexOrDefault(std::string_view name, std::string_view owner);

}  // namespace eng::gfx
