/*
 * Edits an assets folder by reading its catalog.json whole, changing the "addresses" object in
 * memory and writing the whole file back, so each edit builds on the one before.
 */
#include "Game/Shell/ShellTestKit.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace shell_test {

namespace {
nlohmann::json ReadCatalog(const std::string& root) {
    std::ifstream in(root + "/catalog.json");
    return nlohmann::json::parse(in);
}
void WriteCatalog(const std::string& root, const nlohmann::json& catalog) {
    std::ofstream(root + "/catalog.json") << catalog.dump(1);
}
}  // namespace

void RemoveAddress(const std::string& assetsRoot, const std::string& address) {
    nlohmann::json catalog = ReadCatalog(assetsRoot);
    // Erasing by key returns the number of entries removed, so an unknown address fails here and
    // returns before the catalog is rewritten.
    ASSERT_EQ(catalog["addresses"].erase(address), 1u) << address;
    WriteCatalog(assetsRoot, catalog);
}

void ReplaceFile(const std::string& assetsRoot, const std::string& address, const std::string& json) {
    nlohmann::json catalog = ReadCatalog(assetsRoot);
    const std::string file = "Replaced/" + address + ".json";
    // An address containing slashes needs nested folders, which ofstream does not create.
    std::filesystem::create_directories(std::filesystem::path(assetsRoot + "/" + file).parent_path());
    std::ofstream(assetsRoot + "/" + file) << json;
    catalog["addresses"][address] = file;
    WriteCatalog(assetsRoot, catalog);
}

}  // namespace shell_test
