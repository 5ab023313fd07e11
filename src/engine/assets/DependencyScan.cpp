/*
 * Collects the addresses of step-made assets that a JSON document names. Of runs Walk over a
 * document and caches the list; Walk recurses through the tree and asks Classify what a candidate
 * address stands for, and for a nested template it goes back to Of. Both caches last until Clear,
 * so call that after the catalog or the documents change, or old answers persist.
 */
#include "engine/assets/DependencyScan.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include "engine/assets/Catalog.h"
#include "engine/assets/DocumentStore.h"
#include "engine/assets/SettingsAsset.h"

namespace eng {

const std::vector<std::string>& DependencyScan::Of(std::string_view address) {
    if (auto it = named_.find(address); it != named_.end()) return it->second;
    // Entered before the walk: a template naming itself stops here. Map entries stay where they are.
    std::vector<std::string>& found =
        named_.emplace(std::string(address), std::vector<std::string>{}).first->second;
    std::string file;
    std::vector<std::string> walked;
    // The walk fills a separate list, so a template that reaches itself reads the still empty
    // entry. A failed read leaves an empty list, which is cached as well.
    if (std::shared_ptr<const nlohmann::json> doc = store_.Get(address, file, nullptr)) Walk(*doc, walked);
    found = std::move(walked);
    return found;
}

void DependencyScan::Clear() {
    kinds_.clear();
    named_.clear();
}

DependencyScan::Kind DependencyScan::Classify(std::string_view address) {
    const Catalog* catalog = store_.GetCatalog();
    // This answer is not cached, and it also covers a document inserted into the store without a
    // catalog entry.
    if (!catalog || !catalog->Contains(address)) return Kind::Other;  // most strings are texts and names
    if (auto it = kinds_.find(address); it != kinds_.end()) return it->second;
    Kind kind = Kind::Other;
    {
        // Asked before Get, which would itself add the document; only one that this call brought
        // in is forgotten below.
        const bool wasHeld = store_.Holds(address);
        std::string file;
        if (std::shared_ptr<const nlohmann::json> doc = store_.Get(address, file, nullptr)) {
            auto type = doc->is_object() ? doc->find("type") : doc->end();
            // A string "type" marks a settings file. An object without one counts as a template,
            // and an array or a plain value stays Other.
            if (doc->is_object() && type != doc->end() && type->is_string()) {
                const SettingsRegistry::Entry* entry =
                    SettingsRegistry::Find(type->get_ref<const std::string&>());
                if (entry && entry->madeInSteps) kind = Kind::Stepped;
                // A settings file is read again when it loads, and not kept afterwards.
                if (!wasHeld) store_.Forget(address);
            } else if (doc->is_object()) {
                // The document stays in the store, ready for Of to walk.
                kind = Kind::Template;
            }
        }
    }
    kinds_.emplace(std::string(address), kind);
    return kind;
}

void DependencyScan::Walk(const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        Name(value.get_ref<const std::string&>(), out);
    } else if (value.is_object()) {
        auto atlas = value.find("atlas");
        if (atlas != value.end() && atlas->is_string() && IsMadeInSteps(atlas->get_ref<const std::string&>()))
            AddOnce(out, atlas->get_ref<const std::string&>());
        // A nested template is built with its parent; a template named by a field is built when asked
        // for, and scanned then.
        auto nested = value.find("template");
        // Classify comes first so that Of does not walk a settings file. Of caches, so a template
        // nested in many places is walked once.
        if (nested != value.end() && nested->is_string() &&
            Classify(nested->get_ref<const std::string&>()) == Kind::Template)
            for (const std::string& named : Of(nested->get_ref<const std::string&>())) AddOnce(out, named);
        for (const auto& member : value) Walk(member, out);
    } else if (value.is_array()) {
        for (const auto& item : value) Walk(item, out);
    }
}

void DependencyScan::Name(std::string_view text, std::vector<std::string>& out) {
    // "UI/Icons#Play" has its first '#' at 8, giving "UI/Icons"; "Play" has none and "#Play" has
    // an empty address, so neither names an asset.
    const size_t hash = text.find('#');
    if (hash == std::string_view::npos) return;
    const std::string_view address = text.substr(0, hash);
    if (!address.empty() && IsMadeInSteps(address)) AddOnce(out, address);
}

void DependencyScan::AddOnce(std::vector<std::string>& out, std::string_view address) {
    if (std::find(out.begin(), out.end(), address) == out.end()) out.emplace_back(address);
}

}  // namespace eng
