// The tutorial content: every ident a template names for a register or a step is a known TutorialIdent,
// and every tutorial map the runner would load has its runner on the root and a skip button wired to it,
// so no tutorial can hold the player.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "Game/Tutorial/TutorialIdent.h"
#include "Game/Tutorial/TutorialMap.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Catalog.h"
#include "engine/ui/Button.h"
#include "validate-content/Checks.h"

namespace content {

namespace {

// The field that holds an ident, for the component types that have one.
const char* IdentField(const std::string& type) {
    if (type == "TutorialRegister") return "index";
    if (type == "TutorialEntityClickWait" || type == "TutorialEntityObjActive") return "id";
    return nullptr;
}

bool KnownIdent(const nlohmann::json& value) {
    if (value.is_string()) {
        for (const auto& known : kTutorialIdentNames)
            if (known.name == value.get_ref<const std::string&>()) return true;
        return false;
    }
    // Integers that are not idents, and anything else, are the loader's or this check's to refuse.
    return !value.is_number_integer() ||
           IsKnownTutorialIdent(static_cast<TutorialIdent>(value.get<int64_t>()));
}

std::string KnownNames() {
    std::string names;
    for (const auto& known : kTutorialIdentNames)
        names += (names.empty() ? "" : ", ") + std::string(known.name);
    return names;
}

void CheckIdents(const nlohmann::json& node, const std::string& path, const std::string& file, Reporter& r) {
    if (!node.is_object()) return;
    if (auto components = node.find("components"); components != node.end() && components->is_array()) {
        for (size_t i = 0; i < components->size(); ++i) {
            const nlohmann::json& c = (*components)[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
            const char* field = IdentField(c["type"].get<std::string>());
            if (!field || !c.contains(field) || KnownIdent(c[field])) continue;
            r.Add(fmt::format("{}: {}/components/{}/{}: {} is not a TutorialIdent (known: {})", file, path, i,
                              field, c[field].dump(), KnownNames()));
        }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (size_t i = 0; i < children->size(); ++i)
            CheckIdents((*children)[i], path + "/children/" + std::to_string(i), file, r);
}

bool HasSkipButton(eng::SceneObject& root, const TutorialMap& map) {
    std::vector<eng::ui::Button*> buttons;
    root.GetComponentsInChildren(buttons, true);
    for (const eng::ui::Button* button : buttons)
        if (button->ClickBinding().Calls(map, "OnClickSkip")) return true;
    return false;
}

}  // namespace

void CheckTutorials(const eng::Catalog& catalog, Reporter& r) {
    for (const std::string& address : catalog.Addresses()) {
        std::shared_ptr<const nlohmann::json> doc = eng::Assets::Json(address, nullptr);
        if (doc && doc->is_object() && !doc->contains("type"))
            CheckIdents(*doc, "", r.FileOfAddress(address), r);
    }
    const TutorialSystem runner;
    for (const auto& [key, address] : runner.LoadMapData) {
        if (!catalog.Contains(address)) continue;  // a key without a map starts nothing
        eng::SceneObject* map = eng::Assets::InstantiateNow(address);
        if (!map) continue;  // the loader has said why
        const std::string file = r.FileOfAddress(address);
        if (const TutorialMap* runs = map->GetComponent<TutorialMap>()) {
            if (!HasSkipButton(*map, *runs))
                r.Add(fmt::format(
                    "{}: tutorial map '{}' has no skip button (a Button whose onClick calls the root's "
                    "TutorialMap OnClickSkip): a step could hold the player",
                    file, address));
        } else {
            r.Add(fmt::format("{}: tutorial map '{}' has no TutorialMap on its root: it would never run",
                              file, address));
        }
        eng::Assets::Release(map);
    }
}

}  // namespace content
