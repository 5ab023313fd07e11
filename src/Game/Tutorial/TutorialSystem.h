#pragma once
// TutorialSystem: the tutorial runner, owned by the game root. A tutorial is a map template (TutorialMap on
// its root, its steps below) started by key at most once per save: the key is saved before anything
// loads, so a tutorial cut short by a restart is not shown again. The map is placed under the screen
// root; maps started while one runs wait and run in start order. The rest of the game asks IsActive
// (the camera ignores pinch zoom then, the offline reward and interstitials wait).
//
// Screen objects register under a TutorialIdent (TutorialRegister) for the steps to point at. A register
// lives as long as its object: ClearRegisiter, at a stage move, forgets only entries whose object is gone
// or going, so the cached HUD's next-stage button stays reachable on every stage; a register that comes
// back (re-activated) takes a free entry again.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Tutorial/TutorialIdent.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class TutorialRegister;

class TutorialSystem {
  public:
    static constexpr const char* Tuto_1 = "1";
    static constexpr const char* Tuto_2 = "2";
    static constexpr const char* Tuto_3 = "3";
    static constexpr const char* Tuto_4 = "4";
    static constexpr const char* Tuto_5 = "5";

    TutorialSystem();
    TutorialSystem(const TutorialSystem&) = delete;
    TutorialSystem& operator=(const TutorialSystem&) = delete;

    // Tutorial key -> map template address.
    std::map<std::string, std::string> LoadMapData;
    // The map instances started and arrived: the first runs, the others wait in start order.
    std::vector<eng::Ref<eng::SceneObject>> Active_ScenarioMap;
    // The key of the tutorial started last (also one without a map); emptied when the last map ends.
    std::string ActiveTutorialKey;
    // Runs once when the last map ends (then cleared), and when StartTutorial finds its key saved.
    std::function<void()> OnActiveTutoEnd;

    // Starts tutorial `key` unless it is saved already (then only OnActiveTutoEnd runs). `initCallback`
    // clears OnActiveTutoEnd first. A key without a template in the catalog is saved and starts nothing
    // (logged). Needs the game root (the save owner and the screen root).
    void StartTutorial(const std::string& key, bool initCallback);
    // With an empty key, whether any map is there; with a key, whether a map is there and the tutorial
    // started last has that key.
    bool IsActive(std::string_view compareKey = {}) const;
    // Whether `key` is among the saved keys.
    bool IsClearTuto(std::string_view key) const;
    // The running map's last step completed (or it was skipped): releases it and runs the next map, or
    // ends the tutorial.
    void EndTuto();

    // Registers when `index` has no live register yet (the first one stays).
    void AddRegister(TutorialIdent index, TutorialRegister* reg);
    // Removes the entry of `index` when it holds `reg`; a duplicate that never got the entry removes
    // nothing.
    void RemoveRegister(TutorialIdent index, const TutorialRegister* reg);
    // The live register of `index`, or null.
    TutorialRegister* GetRegister(TutorialIdent index);
    // Forgets the registers whose objects are gone or going (the stage being left); live ones stay.
    void ClearRegisiter();

  private:
    void OnMapArrived(eng::SceneObject* instance, const std::string& key);
    static void RunMap(eng::SceneObject& map);

    std::map<TutorialIdent, eng::Ref<TutorialRegister>> registerDic;
};
