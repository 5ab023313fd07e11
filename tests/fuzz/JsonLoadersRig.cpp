/*
 * Feeds arbitrary bytes to the engine's and the game's JSON loaders and checks that a refused file
 * is reported properly. The constructor builds a small asset tree in a scratch folder and
 * initialises the assets from it. For each input, the first byte picks the loader and the
 * remaining bytes become the file it reads. The outcome is judged from the loader's result and the
 * captured log, or from the returned error for a catalog. Scene objects, layers and the cached
 * asset are then reset, so one rig can run many inputs in turn.
 */
#include "fuzz/JsonLoadersRig.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include "Quilmar/Scripts/RegisterQuilmarComponents.h"
#include "Quilmar/Scripts/RegisterQuilmarSettings.h"
#include "Quilmar/Table/ILoader.h"
#include "Quilmar/Table/Table.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Catalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace fuzzing {

namespace {

// The catalog text written in the constructor maps this address to kFile, so the three must change
// together.
constexpr std::string_view kAddress = "Fuzz/Input";
constexpr std::string_view kFile = "Fuzz/Input.json";
// A folder of its own, so that a fuzzed catalog does not overwrite the root catalog.json through
// which the other kinds find their file.
constexpr std::string_view kCatalogFolder = "catalog-under-test";
constexpr int kMaxSceneFrames = 8;

// Truncation matters because the same paths are rewritten for input after input: a shorter file
// must not keep the tail of a longer one.
void Write(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Write(const std::filesystem::path& path, std::string_view text) {
    Write(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void RunFrame() {
    if (eng::Engine* engine = eng::Engine::Instance()) engine->Tick(1.0 / 60.0);
}

// Any level other than Log counts, and the fragment may appear anywhere in the line.
bool LoggedErrorNaming(const eng::LogCapture& log, std::string_view fragment) {
    for (const eng::LogCapture::Line& line : log.Lines())
        if (line.level != eng::LogLevel::Log && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace

JsonLoadersRig::JsonLoadersRig(std::string scratchDir) : root_(std::move(scratchDir)) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // sound banks synthesise clips; no device is needed
    Quilmar::RegisterQuilmarSettings();
    Quilmar::RegisterQuilmarComponents();
    const std::filesystem::path root(root_);
    // Besides the fuzzed address, the catalog lists a few valid assets, so an input that refers to
    // other addresses can find something real.
    Write(root / "catalog.json",
          R"({"addresses": {"Fuzz/Input": "Fuzz/Input.json", "Art/Dots": "Art/Dots.json",
        "UI/Dot": "UI/Dot.json", "Tables/Define": "Tables/Define.json"}})");
    Write(root / "Art/Dots.json",
          R"({"type": "SpriteAtlas", "sprites": {"Dot": {"shape": "circle", "size": [4, 4]}}})");
    Write(root / "UI/Dot.json",
          R"({"name": "Dot", "components": [{"type": "SpriteRenderer", "sprite": "Art/Dots#Dot"}]})");
    Write(root / "Tables/Define.json", R"({"type": "Define", "mFirstKey": ["boost_time"],
        "mDataList": [{"index": "boost_time", "value": 30}]})");
    Write(root / std::string(kFile), "{}");
    // Comes last because it reads the catalog from root_, which has to be on disk by then.
    eng::Assets::Initialize(root_);
}

JsonLoadersRig::~JsonLoadersRig() {
    eng::SceneManager::Reset();
    eng::Layers::ResetToDefaults();
}

// An empty input has no byte to choose a kind, so the property holds trivially. A one-byte input
// is still run, with an empty file as its content.
bool JsonLoadersRig::PropertyHolds(std::span<const uint8_t> input, std::string& why) {
    if (input.empty()) return true;
    const Kind kind = KindOf(input[0]);
    const std::span<const uint8_t> content = input.subspan(1);
    const std::filesystem::path root(root_);
    if (kind == Kind::Layers)
        Write(root / "layers.json", content);
    else if (kind == Kind::Catalog)
        Write(root / kCatalogFolder / "catalog.json", content);
    else
        Write(root / std::string(kFile), content);

    // The result is kept rather than returned at once, so the clean-up below also runs after a
    // failure.
    const bool held = Load(kind, why);
    // Nothing of one input reaches the next: its objects, its layers and its cached file go.
    eng::SceneManager::Reset();
    eng::Layers::ResetToDefaults();
    eng::Assets::Release(kAddress);
    RunFrame();
    return held;
}

// Layers and Catalog return from their own cases; the other loaders set `loaded` and share the
// check at the end. The capture is opened before any loading so that it sees every line the loader
// logs.
bool JsonLoadersRig::Load(Kind kind, std::string& why) {
    eng::LogCapture log;
    bool loaded = false;
    switch (kind) {
        case Kind::Settings: {
            std::shared_ptr<eng::SettingsAsset> asset = eng::Assets::LoadNow<eng::SettingsAsset>(kAddress);
            // A null asset casts to null, so a refused file skips this step, as do settings that
            // are not an ILoader.
            if (auto* loader = dynamic_cast<Quilmar::ILoader*>(asset.get())) loader->Load();
            loaded = asset != nullptr;
            break;
        }
        case Kind::Table: {
            std::shared_ptr<Quilmar::TableBase> table = eng::Assets::LoadNow<Quilmar::TableBase>(kAddress);
            if (table) table->Load();
            loaded = table != nullptr;
            break;
        }
        case Kind::Template: {
            eng::SceneObject* instance = eng::Assets::InstantiateNow(kAddress);
            if (instance) eng::Assets::Release(instance);
            loaded = instance != nullptr;
            break;
        }
        case Kind::Scene: {
            // Kept apart from `loaded`: a callback with ok == false is a finished refusal that
            // needs an error line, while no callback within kMaxSceneFrames frames is a failure in
            // itself.
            bool done = false;
            eng::Assets::LoadScene(std::string(kAddress), [&](bool ok) {
                done = true;
                loaded = ok;
            });
            for (int frame = 0; frame < kMaxSceneFrames && !done; ++frame) RunFrame();
            if (!done) {
                why = "the scene load did not finish";
                return false;
            }
            break;
        }
        case Kind::Layers:
            // As at start-up: the catalog is read again and layers.json with it. Whether the file was
            // taken is not told; it must only not break anything.
            eng::Assets::Initialize(root_);
            return true;
        case Kind::Catalog: {
            std::string error;
            std::optional<eng::Catalog> catalog =
                eng::Catalog::Load(root_ + "/" + std::string(kCatalogFolder), &error);
            if (!catalog && !error.starts_with("catalog.json: ")) {
                why = "a refused catalog's error does not name catalog.json: " + error;
                return false;
            }
            return true;
        }
        case Kind::Count:
            break;
    }
    // The line must contain the file path, not just the address: "Fuzz/Input" alone does not match
    // "Fuzz/Input.json".
    if (!loaded && !LoggedErrorNaming(log, kFile)) {
        why = "the file was refused without an error line naming it";
        return false;
    }
    return true;
}

}  // namespace fuzzing
