#pragma once
// A throw-away assets folder for framework tests: write files by address, then mount it as the asset
// loader's catalog.
#include <map>
#include <string>
#include <string_view>

namespace quilmar_test {

class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // Writes `json` to <root>/<address>.json and lists it under `address` in the catalog.
    void Add(const std::string& address, std::string_view json);
    // Writes catalog.json and initialises eng::Assets on this folder with the given latency.
    void Mount(int latencyFrames = 1);
    const std::string& Root() const { return root_; }

private:
    std::string root_;
    std::map<std::string, std::string> files_;
};

}  // namespace quilmar_test
