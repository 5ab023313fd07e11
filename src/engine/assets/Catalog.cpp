/*
 * Turns the catalog JSON into a map from address to file and answers lookups on it. Load reads the
 * file and passes the parsed tree to FromJson, which does the checking and hands back a catalog
 * only when no check has failed. The lookups then work on the map alone and do not touch the disk.
 */
#include "engine/assets/Catalog.h"

#include "engine/assets/Fields.h"
#include "engine/assets/JsonLoad.h"

namespace eng {

namespace {
constexpr std::string_view kCatalogFile = "catalog.json";
}

std::optional<Catalog> Catalog::Load(const std::string& assetsRoot, std::string* error) {
    std::string parseError;
    std::optional<nlohmann::json> doc =
        ReadJsonFile(assetsRoot + "/" + std::string(kCatalogFile), &parseError);
    if (!doc) {
        if (error) *error = std::string(kCatalogFile) + ": " + parseError;
        return std::nullopt;
    }
    return FromJson(assetsRoot, *doc, kCatalogFile, error);
}

std::optional<Catalog> Catalog::FromJson(std::string assetsRoot, const nlohmann::json& doc,
                                         std::string_view file, std::string* error) {
    LoadContext ctx{std::string(file), ""};
    JsonPath root;
    Fields f(doc, ctx, root);
    Catalog catalog;
    // Trailing slashes are stripped because PathOf adds its own: "assets//" becomes "assets", and
    // "Settings/Config.json" then gives "assets/Settings/Config.json". A root of "/" becomes
    // empty, which still yields "/Settings/Config.json".
    catalog.root_ = std::move(assetsRoot);
    while (!catalog.root_.empty() && catalog.root_.back() == '/') catalog.root_.pop_back();
    if (const nlohmann::json* addresses = f.Raw("addresses")) {
        JsonPath at(root, "addresses");
        if (!addresses->is_object()) {
            ctx.Fail(at, "expected object of address → file");
        } else {
            // The first failure ends the loop, so the entries after it are not looked at.
            for (auto it = addresses->begin(); it != addresses->end() && !ctx.Failed(); ++it) {
                JsonPath entry(at, it.key());
                std::string path;
                if (!detail::ReadString(*it, path, ctx, entry)) break;
                if (it.key().empty() || path.empty())
                    ctx.Fail(entry, "empty address or file");
                else
                    catalog.files_.emplace(it.key(), std::move(path));
            }
        }
    }
    f.CheckUnknown("the catalog");
    if (ctx.Failed()) {
        if (error) *error = ctx.Error();
        return std::nullopt;
    }
    return catalog;
}

const std::string* Catalog::FileOf(std::string_view address) const {
    auto it = files_.find(address);
    // The pointer leads into the map, so it must not outlive this catalog or an assignment to it.
    return it == files_.end() ? nullptr : &it->second;
}

std::string Catalog::PathOf(std::string_view address) const {
    const std::string* file = FileOf(address);
    return file ? root_ + "/" + *file : std::string();
}

std::vector<std::string> Catalog::Addresses() const {
    std::vector<std::string> out;
    out.reserve(files_.size());
    for (const auto& [address, file] : files_) out.push_back(address);
    return out;
}

}  // namespace eng
