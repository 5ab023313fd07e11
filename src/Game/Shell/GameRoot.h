#pragma once
// GameRoot: the single persistent root object of the game, instantiated once per process from the
// template "GameRoot" (GameRoot::Load, called by the boot scene's GameStart). It creates and owns every
// system, runs the start-up that takes the game from the boot scene to the first playable frame, drives
// the per-frame step and the once-per-second tick, saves when the app goes to the background, and hosts
// the delayed actions every subsystem uses. It survives every scene load; nothing destroys it.
//
// Start-up (a routine on the root): debug console off, screen kept awake, back-end SDK started, network
// time awaited, screen roots handed to the screen system; then "Config", "Tables" and "SoundPlayer" one
// after another and the loading cover; then, in one frame: save read, game scene loading under the
// cover, LoadComplete set, frame settings and first-run grant, the six systems created; 0.5 s later the
// joystick bound, the music on and the saved sound options applied.
//
// Sections: template fields · systems · state · static operations · delayed actions · other operations
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Shell/InGameType.h"
#include "Quilmar/Utility/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec.h"
#include "engine/devtools/ConsoleCommands.h"
#include "engine/rx/Subscription.h"

class AdManager;
class BoostSystem;
class ContentsOpenSystem;
class EffectSystem;
class FacilitySystem;
class GameNotificationSystem;
class InGameSystem;
class Joystick;
class LoadingBasic;
class NaviSystem;
class PlayTimeSystem;
class PluginSystem;
class ShopSystem;
class TutorialSystem;
class UpgradeSystem;
class UserDataSystem;
class VehicleSystem;
namespace Quilmar {
class UIBase;
class UISystem;
}  // namespace Quilmar
namespace eng::ui {
class Canvas;
}

class GameRoot : public Quilmar::Singleton<GameRoot> {
  public:
    static constexpr const char* kTemplateAddress = "GameRoot";
    // The systems in the order the constructor creates them.
    static constexpr std::array<std::string_view, 15> kSystemOrder{
        "UISystem",     "UserDataSystem",         "InGameSystem",   "PluginSystem",  "PlayTimeSystem",
        "EffectSystem", "TutorialSystem",         "FacilitySystem", "UpgradeSystem", "NaviSystem",
        "ShopSystem",   "GameNotificationSystem", "VehicleSystem",  "BoostSystem",   "ContentsOpenSystem"};

    GameRoot();
    ~GameRoot() override;

    // ---- template fields ----
    eng::Ref<eng::SceneObject> MainUITrans;      // parent of pages and popups
    eng::Ref<eng::SceneObject> HUDUITrans;       // parent of HUD screens
    eng::Ref<eng::ui::Canvas> MainCanvas;        // the root's screen canvas
    eng::Ref<eng::ui::Canvas> WorldCanvas;       // world-following elements live under it
    eng::Ref<eng::SceneObject> UILock;           // full-screen input blocker, handed to the screen system
    eng::Ref<eng::SceneObject> CheatWindow;      // developer cheat panel
    eng::Ref<eng::SceneObject> DebugConsoleObj;  // in-game debug console; switched off at start-up
    AdManager* GetAdManager() const;
    Joystick* GetJoyStick() const;

    // ---- systems (created once by the constructor, never replaced) ----
    Quilmar::UISystem& UISystem() const { return *uiSystem; }
    UserDataSystem& UserData() const { return *userData; }
    ::InGameSystem& InGameSystem() const { return *inGameSystem; }
    ::PluginSystem& PluginSystem() const { return *pluginSystem; }
    ::PlayTimeSystem& PlayTimeSystem() const { return *playTimeSystem; }
    ::EffectSystem& EffectSystem() const { return *effectSystem; }
    ::TutorialSystem& TutorialSystem() const { return *tutorialSystem; }
    ::FacilitySystem& FacilitySystem() const { return *facilitySystem; }
    ::UpgradeSystem& UpgradeSystem() const { return *upgradeSystem; }
    ::NaviSystem& NaviSystem() const { return *naviSystem; }
    ::ShopSystem& ShopSystem() const { return *shopSystem; }
    GameNotificationSystem& GameNotification() const { return *gameNotification; }
    ::VehicleSystem& VehicleSystem() const { return *vehicleSystem; }
    ::BoostSystem& BoostSystem() const { return *boostSystem; }
    ::ContentsOpenSystem& ContentsOpenSystem() const { return *contentsOpenSystem; }
    // Names of the systems in the order they were created (kSystemOrder when all went well).
    const std::vector<std::string_view>& SystemCreationOrder() const { return creationOrder; }

    // ---- state ----
    eng::Ref<::LoadingBasic> Loading;  // the loading cover, once its template has arrived
    int loadcount = 0;                 // start-up screens whose template has arrived
    float deltaTime = 0.f;             // seconds toward the next one-second tick; never reset
    InGameType CurInGameType = InGameType::Main;
    static inline bool InitTry = false;       // the root's template load has been requested
    static inline bool LoadComplete = false;  // the save has been read; gates the per-frame step and pause

    // ---- static operations ----
    // Requests the root's template; its GameRoot becomes the instance, its object is named "GameRoot".
    static void Load();
    // Loads the root first when an instance exists that was not made from the template; whether an
    // instance exists.
    static bool IsInit();
    // Why the start-up stopped (a settings asset or the root's template did not load); empty while fine.
    static const std::string& StartUpError() { return startUpError; }
    // A new boot (the boot scene's GameStart) starts from nothing: no root requested, nothing loaded,
    // no error.
    static void BeginBoot();
    // Stops the start-up for good: logs `message` as an error, keeps it as StartUpError and asks the
    // engine to quit, so the executable ends instead of showing a blank screen for ever.
    static void FailStartUp(std::string message);

    // ---- delayed actions (routines hosted by the root; the action runs even when whoever asked is
    // gone, so it must check its own objects; an empty action is skipped) ----
    // After `time` seconds of frame time; never inside the call (0 or less: a later frame).
    void WaitTimeAndCallback(float time, std::function<void()> callback);
    // The same wait as an unstarted routine, for a host of the caller's choosing.
    static eng::Routine waitTimeAndCallback(float time, std::function<void()> callback);
    // At the end of the current frame, after drawing.
    void WaitEndFrameCallback(std::function<void()> callback);
    // After `frame` ends of frame; 0 or less runs it at once, inside the call.
    void WaitFrameAndCallback(int frame, std::function<void()> callback);

    // ---- other operations ----
    // Loops "bgm" ("bgm_pirate" for the event game) and applies the saved music option.
    void BgmOn();
    // Shows or hides the cheat panel and, when there is one, the debug console's popup.
    void SetCheatWindow(bool value);
    // The debug console's command that shows the cheat panel: the only way a developer opens it.
    static constexpr const char* kCheatCommand = "cheat";
    // Where a screen's currency bar shows the icon of a reward; the origin when it has none.
    eng::Vec3 GetRewardEndPos(int rewardType, int rewardIdx, Quilmar::UIBase* ui) const;
    void DestroyObj(eng::SceneObject* object);

    void Serialize(eng::Fields& fields) override;

  protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    template <class T, class... A>
    std::unique_ptr<T> CreateSystem(std::string_view name, A&&... args);

    // Start-up (GameRootStartUp.cpp).
    static eng::Routine StartUp(eng::Ref<GameRoot> self);
    static eng::Routine LoadGameData(eng::Ref<GameRoot> self);
    void InitSystem();
    void AfterStartUpDelay();
    void AddConsoleCommands();

    eng::Ref<::AdManager> adManager;
    eng::Ref<Joystick> joyStick;
    eng::rx::Subscription savingToast;  // the toast that tells the player when saving stops and resumes
    eng::devtools::ConsoleCommands::Registration cheatCommand;  // kCheatCommand, while this root runs

    std::vector<std::string_view> creationOrder;
    std::unique_ptr<Quilmar::UISystem> uiSystem;
    std::unique_ptr<UserDataSystem> userData;
    std::unique_ptr<::InGameSystem> inGameSystem;
    std::unique_ptr<::PluginSystem> pluginSystem;
    std::unique_ptr<::PlayTimeSystem> playTimeSystem;
    std::unique_ptr<::EffectSystem> effectSystem;
    std::unique_ptr<::TutorialSystem> tutorialSystem;
    std::unique_ptr<::FacilitySystem> facilitySystem;
    std::unique_ptr<::UpgradeSystem> upgradeSystem;
    std::unique_ptr<::NaviSystem> naviSystem;
    std::unique_ptr<::ShopSystem> shopSystem;
    std::unique_ptr<GameNotificationSystem> gameNotification;
    std::unique_ptr<::VehicleSystem> vehicleSystem;
    std::unique_ptr<::BoostSystem> boostSystem;
    std::unique_ptr<::ContentsOpenSystem> contentsOpenSystem;

    static inline std::string startUpError;
};
