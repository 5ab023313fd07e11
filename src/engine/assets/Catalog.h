#pragma once
// assets/catalog.json: every address the game loads ("Config", "UI/Page/HUDTotal", "InGame1_1", ...) and
// the file behind it, relative to the assets folder:
//     {"addresses": {"Config": "Settings/Config.json", "UI/Page/HUDTotal": "UI/Page/HUDTotal.json"}}
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Catalog {
  public:
    Catalog() = default;
    // Reads `<assetsRoot>/catalog.json`. Null with `error` naming the file and JSON path on failure.
    static std::optional<Catalog> Load(const std::string& assetsRoot, std::string* error);
    // From an already parsed document (`file` only names it in errors).
    static std::optional<Catalog> FromJson(std::string assetsRoot, const nlohmann::json& doc,
                                           std::string_view file, std::string* error);

    const std::string& Root() const { return root_; }
    bool Contains(std::string_view address) const { return files_.find(address) != files_.end(); }
    // The file of `address` relative to Root() ("Settings/Config.json"); null when unknown.
    const std::string* FileOf(std::string_view address) const;
    // Root() + "/" + FileOf(address); empty when unknown.
    std::string PathOf(std::string_view address) const;
    std::vector<std::string> Addresses() const;
    size_t Size() const { return files_.size(); }

  private:
    std::string root_;
    std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace eng
