/*
 * Looks up a sorting layer's index by name and substitutes 0 when the lookup gives a negative one.
 */
#include "engine/gfx/SortingLayerName.h"

#include <set>
#include <string>
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace eng::gfx {

int SortingLayerIndexOrDefault(std::string_view name, std::string_view owner) {
    int index = Layers::SortingLayerIndex(name);
    if (index >= 0) return index;
    static std::set<std::string, std::less<>> warned;
    // Keyed by layer name alone, so a second owner of the same name logs nothing.
    if (warned.insert(std::string(name)).second)
        Log::Warningf("gfx: '{}' uses unknown sorting layer '{}'; drawing it in 'Default'", owner, name);
    return 0;
}

}  // namespace eng::gfx
