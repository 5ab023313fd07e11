#pragma once
// Parsed JSON files by address: the catalog says which file, the store reads and parses it once and keeps
// the tree for later instantiations (templates are instantiated many times).
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include "engine/assets/Catalog.h"

namespace eng {

class DocumentStore {
  public:
    void SetCatalog(Catalog catalog);
    void Reset();  // no catalog, nothing cached
    const Catalog* GetCatalog() const { return catalog_ ? &*catalog_ : nullptr; }

    // The parsed file behind `address` (kept when `keep`), and its file name relative to the assets folder.
    // Null on failure, with `error` a complete line naming the address and the file.
    std::shared_ptr<const nlohmann::json> Get(std::string_view address, std::string& file, std::string* error,
                                              bool keep = true);
    // Holds `doc` under `address` as if read from `file` (tools, fuzzing); it wins over the catalog.
    void Insert(std::string address, std::string file, nlohmann::json doc);
    void Forget(std::string_view address);
    bool Holds(std::string_view address) const { return cache_.find(address) != cache_.end(); }
    void ForgetAll() { cache_.clear(); }
    size_t CachedCount() const { return cache_.size(); }

  private:
    std::optional<Catalog> catalog_;
    struct Held {
        std::string file;
        std::shared_ptr<const nlohmann::json> doc;
    };
    std::map<std::string, Held, std::less<>> cache_;
};

}  // namespace eng
