/*
 * Builds an assets folder under the system's temporary directory: the constructor creates it, Add
 * writes files and remembers their addresses, Mount lists those in catalog.json and starts
 * eng::Assets on the folder, and the destructor deletes it all. Mount goes last, as an address
 * added afterwards is missing from the catalog already written.
 */
#include "TempAssetFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"

namespace presentation_test {

TempAssetFolder::TempAssetFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "otter-presentation-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) root_ = made;
}

TempAssetFolder::~TempAssetFolder() {
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
}

void TempAssetFolder::Add(const std::string& address, std::string_view json) {
    std::filesystem::path file = std::filesystem::path(root_) / (address + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
    addresses_.push_back(address);
}

void TempAssetFolder::Mount() {
    nlohmann::json catalog;
    for (const std::string& a : addresses_) catalog["addresses"][a] = a + ".json";
    // With no addresses the loop adds nothing, which would leave the catalog null, without its
    // key.
    if (addresses_.empty()) catalog["addresses"] = nlohmann::json::object();
    std::ofstream(std::filesystem::path(root_) / "catalog.json") << catalog.dump(2);
    eng::RegisterEngineComponents();
    eng::Assets::Initialize(root_);
}

}  // namespace presentation_test
