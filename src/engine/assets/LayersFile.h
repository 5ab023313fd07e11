#pragma once
// assets/layers.json: the object layers by index, the sorting layers in draw order and the layer pairs
// that make no contacts.
//     {"layers": {"Default": 0, "UI": 5, "Player": 8},
//      "sortingLayers": ["Default", "Page", "Popup", "Top"],
//      "ignoreCollisions": [["Player", "Customer"]]}
// Read through Fields like every asset file: a mistake is one error line naming the file and the JSON
// path, and nothing changes. What the file leaves out keeps Layers' defaults.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include "engine/core/Layers.h"

namespace eng {

class Fields;

class LayersFile {
  public:
    static constexpr std::string_view kFile = "layers.json";

    // Reads <assetsRoot>/layers.json and makes it the current Layers. False with `error` on failure.
    static bool Load(const std::string& assetsRoot, std::string* error);
    // As Load, from a parsed document (`file` only names it in errors).
    static bool Apply(const nlohmann::json& doc, std::string_view file, std::string* error);

    void Serialize(Fields& f);

  private:
    Layers::Tables tables_ = Layers::Defaults();
};

}  // namespace eng
