/*
 * Serves parsed JSON documents by address. Get tries the cache, then lets the catalog name the
 * file, reads it and keeps the tree if asked. Trees are shared and const, so dropping one from the
 * cache does not take it from a caller who still holds it.
 */
#include "engine/assets/DocumentStore.h"

#include <fmt/format.h>
#include "engine/assets/JsonLoad.h"

namespace eng {

void DocumentStore::SetCatalog(Catalog catalog) {
    catalog_ = std::move(catalog);
    // Cached trees came from the old catalog's files; inserted documents go with them.
    cache_.clear();
}

void DocumentStore::Reset() {
    catalog_.reset();
    cache_.clear();
}

std::shared_ptr<const nlohmann::json> DocumentStore::Get(std::string_view address, std::string& file,
                                                         std::string* error, bool keep) {
    // Looked up before the catalog check, so inserted documents are served even without a catalog.
    // On a hit keep has no effect: the document stays held.
    if (auto it = cache_.find(address); it != cache_.end()) {
        file = it->second.file;
        return it->second.doc;
    }
    if (!catalog_) {
        if (error) *error = fmt::format("assets are not initialised: cannot load address '{}'", address);
        return nullptr;
    }
    if (address.empty()) {
        if (error) *error = "catalog.json: /addresses: empty address";
        return nullptr;
    }
    const std::string* relative = catalog_->FileOf(address);
    if (!relative) {
        if (error) *error = fmt::format("catalog.json: /addresses: no address '{}'", address);
        return nullptr;
    }
    // Set before the read, so the caller knows the file even if parsing fails; the earlier
    // failures leave it untouched.
    file = *relative;

    std::string parseError;
    std::optional<nlohmann::json> doc = ReadJsonFile(catalog_->PathOf(address), &parseError);
    if (!doc) {
        if (error) *error = fmt::format("{}: {} (address '{}')", file, parseError, address);
        return nullptr;
    }
    auto shared = std::make_shared<const nlohmann::json>(std::move(*doc));
    if (keep) cache_.emplace(std::string(address), Held{file, shared});
    return shared;
}

void DocumentStore::Insert(std::string address, std::string file, nlohmann::json doc) {
    cache_[std::move(address)] =
        Held{std::move(file), std::make_shared<const nlohmann::json>(std::move(doc))};
}

void DocumentStore::Forget(std::string_view address) {
    if (auto it = cache_.find(address); it != cache_.end()) cache_.erase(it);
}

}  // namespace eng
