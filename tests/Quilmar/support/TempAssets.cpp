/*
 * Builds a temporary asset folder from JSON texts, writes its catalog and starts the asset system
 * on it, removing the folder on destruction.
 */
#include "Quilmar/support/TempAssets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"

namespace quilmar_test {

namespace fs = std::filesystem;

TempAssets::TempAssets() {
    std::string pattern = (fs::temp_directory_path() / "quilmar-assets-XXXXXX").string();
    // mkdtemp fills in the X characters in place; if it fails, root_ stays empty and the
    // destructor removes nothing.
    if (char* made = mkdtemp(pattern.data())) root_ = made;
}

TempAssets::~TempAssets() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!root_.empty()) fs::remove_all(root_, ec);
}

void TempAssets::Add(const std::string& address, std::string_view json) {
    std::string file = address + ".json";
    fs::path path = fs::path(root_) / file;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << json;
    files_[address] = file;
}

void TempAssets::Mount(int latencyFrames) {
    nlohmann::json catalog;
    catalog["addresses"] = nlohmann::json::object();
    // Only files added before this call reach the catalog.
    for (const auto& [address, file] : files_) catalog["addresses"][address] = file;
    std::ofstream(fs::path(root_) / "catalog.json") << catalog.dump(2);
    eng::RegisterEngineComponents();
    eng::Assets::Initialize(root_);
    eng::Assets::SetLatencyFrames(latencyFrames);
}

}  // namespace quilmar_test
