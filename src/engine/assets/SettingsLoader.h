#pragma once
// Reads one settings asset: the file's "type" names a registered class, which must be the requested
// class or derive from it; every other member is a field of that class.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace eng {

class DocumentStore;
class SettingsAsset;

class SettingsLoader {
  public:
    using IsRequested = bool (*)(const SettingsAsset&);
    // Null with `error` (one line naming file, JSON path and address) on failure. With `complete` false,
    // an asset made in steps comes back after Serialize, its steps still to run (SettingsAsset::MakeStep).
    static std::shared_ptr<SettingsAsset> Load(DocumentStore& store, std::string_view address,
                                               std::type_index requested, IsRequested isRequested,
                                               std::string* error, bool complete = true);
};

}  // namespace eng
