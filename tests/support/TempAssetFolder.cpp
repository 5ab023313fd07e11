/*
 * Collects an address-to-file map as assets are added, and writes it out as the catalog when the
 * folder is mounted. Assets added after that are missing from the catalog until it is written
 * again.
 */
#include "support/TempAssetFolder.h"

#include <nlohmann/json.hpp>
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"

namespace testing_support {

void TempAssetFolder::Add(const std::string& address, std::string_view json) {
    const std::string file = address + ".json";
    Write(file, json);
    // Adding an address again replaces its entry.
    files_[address] = file;
}

void TempAssetFolder::WriteCatalog() const {
    nlohmann::json catalog;
    // Set explicitly so that an empty folder still yields an "addresses" object.
    catalog["addresses"] = nlohmann::json::object();
    for (const auto& [address, file] : files_) catalog["addresses"][address] = file;
    Write("catalog.json", catalog.dump(2));
}

std::shared_ptr<eng::AssetRequestBase> TempAssetFolder::Mount(int latencyFrames) const {
    WriteCatalog();
    eng::RegisterEngineComponents();
    auto request = eng::Assets::Initialize(Root());
    eng::Assets::SetLatencyFrames(latencyFrames);
    return request;
}

}  // namespace testing_support
