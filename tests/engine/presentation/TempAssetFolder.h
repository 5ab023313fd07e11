#pragma once
// A throw-away assets folder for the sound, input and animation tests: write JSON files by address,
// then mount the folder as the asset loader's catalog.
#include <string>
#include <string_view>
#include <vector>

namespace presentation_test {

class TempAssetFolder {
public:
    TempAssetFolder();
    ~TempAssetFolder();
    TempAssetFolder(const TempAssetFolder&) = delete;
    TempAssetFolder& operator=(const TempAssetFolder&) = delete;

    // Writes `json` to <root>/<address>.json and lists it under `address`.
    void Add(const std::string& address, std::string_view json);
    // Writes catalog.json and initialises eng::Assets on the folder (requests may follow at once).
    void Mount();
    const std::string& Root() const { return root_; }

private:
    std::string root_;
    std::vector<std::string> addresses_;
};

}  // namespace presentation_test
