/*
 * Loads a whole catalog in two passes. The first reads each address's document and gathers the
 * addresses that the content uses as atlases; the second sorts the documents by kind and loads
 * them. Settings and atlases load during the sorting itself, while templates and scenes are set
 * aside for later. One engine frame runs between templates and scenes, so that released instances
 * are gone before a scene load starts. Scene loads finish over frames, so the code ticks the
 * engine itself while it waits.
 */
#include "validate-content/CatalogLoad.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include "Quilmar/Table/ILoader.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Catalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gfx/SpriteAtlas.h"

namespace content {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMaxSceneFrames = 30;  // a scene load takes one or two frames; this is a safety stop

enum class Kind { Settings, Atlas, Template, Scene };

struct Entry {
    std::string address;
    std::shared_ptr<const nlohmann::json> doc;
};

void RunFrame() {
    if (eng::Engine* engine = eng::Engine::Instance()) engine->Tick(kFrameSeconds);
}

bool IsAtlasField(std::string_view key) {
    return key == "atlas" || key.ends_with("Atlas");
}

// Every catalog address that `v` names as a sprite atlas, into `out`.
void CollectAtlases(const nlohmann::json& v, const eng::Catalog& catalog, std::set<std::string>& out) {
    if (v.is_string()) {
        const std::string& text = v.get_ref<const std::string&>();
        // The text before the last '#' counts only if the catalog has it: "Art/UI#Panel" yields
        // "Art/UI", while ordinary text with a '#' in it is passed over.
        const size_t hash = text.rfind('#');
        if (hash != std::string::npos && hash > 0 && catalog.Contains(std::string_view(text).substr(0, hash)))
            out.insert(text.substr(0, hash));
        return;
    }
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            // A bare address is taken as an atlas only under such a field, because elsewhere the
            // same text may name a template. The call below still visits the value, which covers
            // the "address#sprite" form.
            if (IsAtlasField(it.key()) && it->is_string() &&
                catalog.Contains(it->get_ref<const std::string&>()))
                out.insert(it->get<std::string>());
            CollectAtlases(*it, catalog, out);
        }
        return;
    }
    if (v.is_array())
        for (const nlohmann::json& element : v) CollectAtlases(element, catalog, out);
}

Kind KindOf(const nlohmann::json& doc, const std::string& address, const std::set<std::string>& atlases) {
    if (doc.is_object()) {
        auto type = doc.find("type");
        // A type field decides alone, even when some content names the address as an atlas; a type
        // that is not a string counts as settings.
        if (type != doc.end()) return type->is_string() && *type == "Scene" ? Kind::Scene : Kind::Settings;
    }
    return atlases.contains(address) ? Kind::Atlas : Kind::Template;
}

// A null asset or one that is no ILoader fails the cast, so only the load itself happens for it.
void LoadSettings(const std::string& address, const std::set<std::string>& built) {
    std::shared_ptr<eng::SettingsAsset> asset = eng::Assets::LoadNow<eng::SettingsAsset>(address);
    // The game builds a loader's lookups once, right after its load.
    if (auto* loader = dynamic_cast<Quilmar::ILoader*>(asset.get()); loader && !built.contains(address))
        loader->Load();
}

void LoadScene(const std::string& address) {
    bool done = false;
    // Whatever value the callback receives ends the wait, so a load that reports failure does not
    // use up the frame limit.
    eng::Assets::LoadScene(address, [&done](bool) { done = true; });
    for (int frame = 0; frame < kMaxSceneFrames && !done; ++frame) RunFrame();
    if (!done) eng::Log::Errorf("scene '{}' did not finish loading in {} frames", address, kMaxSceneFrames);
}

}  // namespace

CatalogLoadCounts LoadEveryAddress(const eng::Catalog& catalog, const std::set<std::string>& built) {
    std::vector<Entry> entries;
    std::set<std::string> atlases;
    for (const std::string& address : catalog.Addresses()) {
        std::string error;
        std::shared_ptr<const nlohmann::json> doc = eng::Assets::Json(address, &error);
        // An address without a document is logged and enters none of the counts.
        if (!doc) {
            eng::Log::Error(error);
            continue;
        }
        // Sorting has to wait until this loop is over, since a later document may be the one that
        // names an earlier address as an atlas.
        CollectAtlases(*doc, catalog, atlases);
        entries.push_back({address, std::move(doc)});
    }

    // Settings and atlases first (templates use them), scenes last (a scene load replaces the objects).
    CatalogLoadCounts counts;
    // These point into entries, which must not grow from here on.
    std::vector<const Entry*> templates, scenes;
    for (const Entry& e : entries) {
        switch (KindOf(*e.doc, e.address, atlases)) {
            case Kind::Settings:
                LoadSettings(e.address, built);
                ++counts.settings;
                break;
            case Kind::Atlas:
                eng::Assets::LoadNow<eng::gfx::SpriteAtlas>(e.address);
                // Atlases are counted together with the settings.
                ++counts.settings;
                break;
            case Kind::Template:
                templates.push_back(&e);
                break;
            case Kind::Scene:
                scenes.push_back(&e);
                break;
        }
    }
    for (const Entry* e : templates) {
        if (eng::SceneObject* instance = eng::Assets::InstantiateNow(e->address))
            eng::Assets::Release(instance);
        ++counts.templates;
    }
    RunFrame();  // the released instances go at the end of a frame
    for (const Entry* e : scenes) {
        LoadScene(e->address);
        ++counts.scenes;
    }
    return counts;
}

}  // namespace content
