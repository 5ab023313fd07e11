/*
 * Runs tutorials as a queue of instantiated maps. StartTutorial saves the key and requests the
 * template, OnMapArrived appends the instance and runs it when nothing live was queued, and
 * EndTuto drops the front map and runs the next. The front entry must therefore be the running
 * map. Map refs and register entries can outlast their objects, so both are tested with Live
 * before they count. The register table is otherwise independent of the queue.
 */
#include "Game/Tutorial/TutorialSystem.h"

#include <algorithm>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Tutorial/TutorialMap.h"
#include "Game/Tutorial/TutorialRegister.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Catalog.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

bool Live(const eng::Ref<eng::SceneObject>& map) {
    const eng::SceneObject* object = map.Get();
    return object && !object->IsDestroying();
}

// Either the component alone or its whole object may be on its way out; both cases make the
// register unusable for a step.
bool Live(const TutorialRegister* reg) {
    return reg && !reg->IsDestroying() && !reg->GetSceneObject().IsDestroying();
}

}  // namespace

TutorialSystem::TutorialSystem() {
    for (const char* key : {Tuto_1, Tuto_2, Tuto_3, Tuto_4, Tuto_5})
        LoadMapData[key] = std::string("Tutorial_") + key;
}

void TutorialSystem::StartTutorial(const std::string& key, bool initCallback) {
    if (initCallback) OnActiveTutoEnd = nullptr;
    // As the key is saved at the start and not at the end, a second call for "1" while map "1"
    // still runs also lands here and starts no second map.
    if (IsClearTuto(key)) {
        if (OnActiveTutoEnd) OnActiveTutoEnd();
        return;
    }
    GameRoot* root = GameRoot::GetInstance();
    if (!root) {
        eng::Log::Warning("StartTutorial: no game root; tutorial '" + key + "' not started");
        return;
    }
    // Saved before anything loads: a tutorial is offered once per save, even when the app stops in it.
    root->UserData().Tutorial.Add(key);
    root->UserData().Save(false);
    // Set before the template check, so a key without a map is kept too. IsActive needs a live map
    // as well, so the key alone does not make a tutorial active.
    ActiveTutorialKey = key;

    const auto address = LoadMapData.find(key);
    const eng::Catalog* catalog = eng::Assets::GetCatalog();
    if (address == LoadMapData.end() || !catalog || !catalog->Contains(address->second)) {
        eng::Log::Info("StartTutorial: tutorial '" + key + "' has no map template; nothing to show");
        return;
    }
    eng::Transform* screenRoot = root->UISystem().UIRootT();
    eng::SceneObject* parent = screenRoot ? &screenRoot->GetSceneObject() : nullptr;
    // The callback owns a copy of the key and asks for the root again, so it depends neither on
    // this call's arguments nor on this runner still being there.
    eng::Assets::Instantiate(address->second, parent, true, [key](eng::SceneObject* instance) {
        GameRoot* r = GameRoot::GetInstance();
        if (r) r->TutorialSystem().OnMapArrived(instance, key);
    });
}

void TutorialSystem::OnMapArrived(eng::SceneObject* instance, const std::string& key) {
    if (!instance) {
        eng::Log::Warning("StartTutorial: the map of tutorial '" + key + "' did not load");
        // Cleared only while the key is still this one: if "2" was started after "1" and "1" fails
        // to load, "2" stays the current key.
        if (!IsActive() && ActiveTutorialKey == key) ActiveTutorialKey.clear();
        return;
    }
    // Listed before it runs: a map that ends at once (no steps) must find itself to leave.
    const bool first = !IsActive();
    // EndTuto removes the front entry, so a dead ref left there would be removed in place of the
    // map that really ran.
    if (first) Active_ScenarioMap.clear();  // nothing live stands first
    Active_ScenarioMap.emplace_back(instance);
    if (first) RunMap(*instance);
}

void TutorialSystem::RunMap(eng::SceneObject& map) {
    if (TutorialMap* runner = map.GetComponent<TutorialMap>()) runner->StartMap();
}

bool TutorialSystem::IsActive(std::string_view compareKey) const {
    // Any live map counts, a waiting one as well as the front one.
    if (std::none_of(Active_ScenarioMap.begin(), Active_ScenarioMap.end(),
                     [](const eng::Ref<eng::SceneObject>& map) { return Live(map); }))
        return false;
    return compareKey.empty() || ActiveTutorialKey == compareKey;
}

bool TutorialSystem::IsClearTuto(std::string_view key) const {
    GameRoot* root = GameRoot::GetInstance();
    // Without a root nothing counts as saved, so StartTutorial goes on to its own root check and
    // logs the warning.
    if (!root) return false;
    const std::vector<std::string>& saved = root->UserData().Tutorial.Items();
    return std::find(saved.begin(), saved.end(), key) != saved.end();
}

void TutorialSystem::EndTuto() {
    if (!Active_ScenarioMap.empty()) {
        // The ref gives null when the map object is already gone; then there is nothing to
        // release, but its place in the queue is still freed.
        if (eng::SceneObject* finished = Active_ScenarioMap.front().Get()) eng::Assets::Release(finished);
        Active_ScenarioMap.erase(Active_ScenarioMap.begin());
        // Maps destroyed while they waited are passed over.
        std::erase_if(Active_ScenarioMap, [](const eng::Ref<eng::SceneObject>& map) { return !Live(map); });
        if (!Active_ScenarioMap.empty()) {
            // The finished map must be off the list by now, because a map without steps calls
            // EndTuto again from inside RunMap. With A, B and C queued and B empty, the end of A
            // runs B, and the nested call drops B and runs C. Nothing may touch the list after
            // this call.
            RunMap(*Active_ScenarioMap.front().Get());
            return;
        }
    }
    ActiveTutorialKey.clear();
    if (OnActiveTutoEnd) {
        // Moved out and emptied before the call, so the callback can set a new OnActiveTutoEnd or
        // start another tutorial without having it wiped afterwards. The explicit null is needed
        // because a moved-from std::function has no specified content.
        std::function<void()> ended = std::move(OnActiveTutoEnd);
        OnActiveTutoEnd = nullptr;
        ended();
    }
}

void TutorialSystem::AddRegister(TutorialIdent index, TutorialRegister* reg) {
    if (index == TutorialIdent::None || !Live(reg)) return;
    // The lookup creates an empty entry for a new index; it is not live, so the register is stored
    // below.
    eng::Ref<TutorialRegister>& entry = registerDic[index];
    if (Live(entry.Get())) return;
    entry = reg;
}

void TutorialSystem::RemoveRegister(TutorialIdent index, const TutorialRegister* reg) {
    const auto entry = registerDic.find(index);
    if (entry == registerDic.end()) return;
    const TutorialRegister* held = entry->second.Get();
    if (held && held != reg) return;  // a duplicate never removes the live register
    registerDic.erase(entry);
}

TutorialRegister* TutorialSystem::GetRegister(TutorialIdent index) {
    const auto entry = registerDic.find(index);
    if (entry == registerDic.end()) return nullptr;
    // A dead entry is dropped during the lookup, so callers get either a usable register or null.
    TutorialRegister* reg = entry->second.Get();
    if (Live(reg)) return reg;
    registerDic.erase(entry);
    return nullptr;
}

void TutorialSystem::ClearRegisiter() {
    std::erase_if(registerDic, [](const auto& entry) { return !Live(entry.second.Get()); });
}
