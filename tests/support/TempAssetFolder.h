#pragma once
// A throw-away assets folder: JSON assets written by address, any other file by relative path, then
// mounted as the asset loader's catalog. Removed with everything in it when the object goes.
//     testing_support::TempAssetFolder assets;
//     assets.Add("Anim/Pulse", kController);          // Anim/Pulse.json, listed as "Anim/Pulse"
//     assets.Write("Art/svg/dot.svg", kSvg);           // a file the catalog does not list
//     assets.Mount();                                  // catalog.json, then eng::Assets::Initialize
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include "support/TempFolder.h"

namespace eng {
class AssetRequestBase;
}

namespace testing_support {

class TempAssetFolder : public TempFolder {
  public:
    // Writes `json` to <address>.json and lists it under `address` in the catalog.
    void Add(const std::string& address, std::string_view json);
    // Writes catalog.json listing every address added so far (none: an empty catalog).
    void WriteCatalog() const;
    // WriteCatalog, then initialises eng::Assets on this folder with `latencyFrames` (requests may follow
    // at once). Returns the initialisation's request.
    std::shared_ptr<eng::AssetRequestBase> Mount(int latencyFrames = 1) const;

  private:
    std::map<std::string, std::string> files_;  // address -> file, relative to Root()
};

}  // namespace testing_support
