#pragma once
// Which settings assets made in steps (SettingsAsset::MakeStep: sprite atlases) a template or scene
// names, so that the loader can make them over frames before it builds the objects, instead of making
// them inside the build when a field first asks. A document names an asset by a string "Address#Name" or
// {"atlas": "Address", ...}; the nested templates it builds with itself ({"template": "Address"}) are
// scanned too, while a template a field names is scanned when it is instantiated. A settings file is
// never scanned. What the scan misses still loads, at once, where it is asked for.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class DocumentStore;

class DependencyScan {
  public:
    explicit DependencyScan(DocumentStore& store) : store_(store) {}

    // The addresses, each once, in the order first named; cached per document (the list lives until
    // Clear). Empty when the document cannot be read (its builder reports that).
    const std::vector<std::string>& Of(std::string_view address);
    // True when `address` is a settings asset whose class is made in steps.
    bool IsMadeInSteps(std::string_view address) { return Classify(address) == Kind::Stepped; }
    void Clear();

  private:
    enum class Kind { Stepped, Template, Other };
    Kind Classify(std::string_view address);
    void Walk(const nlohmann::json& value, std::vector<std::string>& out);
    void Name(std::string_view text, std::vector<std::string>& out);
    static void AddOnce(std::vector<std::string>& out, std::string_view address);

    DocumentStore& store_;
    std::map<std::string, Kind, std::less<>> kinds_;
    std::map<std::string, std::vector<std::string>, std::less<>> named_;
};

}  // namespace eng
