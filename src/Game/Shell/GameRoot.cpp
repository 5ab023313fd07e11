/*
 * Builds and owns the game's systems, then drives them from one scene object. Load instantiates
 * the template and registers its GameRoot as the shared instance; Start launches the StartUp
 * routine, and Update stays idle until LoadComplete is true. InitTry, LoadComplete and
 * startUpError are shared by all roots, so BeginBoot and OnDestroy reset flags that would
 * otherwise carry over into the next game. The remaining methods delay callbacks, control music
 * and the cheat panel, and bind template references.
 */
#include "Game/Shell/GameRoot.h"

#include <utility>

#include "Game/Data/UserDataSystem.h"
#include "Game/Effect/EffectSystem.h"
#include "Game/Shell/AdManager.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/Joystick.h"
#include "Game/Shell/PlayTimeSystem.h"
#include "Game/Shell/PluginSystem.h"
#include "Game/Shell/TimeSystem.h"
#include "Game/Systems/BoostSystem.h"
#include "Game/Systems/ContentsOpenSystem.h"
#include "Game/Systems/FacilitySystem.h"
#include "Game/Systems/GameNotificationSystem.h"
#include "Game/Systems/NaviSystem.h"
#include "Game/Systems/ShopSystem.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Game/Systems/VehicleSystem.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "Game/UI/LoadingBasic.h"
#include "Quilmar/Scripts/SoundPlayer.h"
#include "Quilmar/UI/UISystem.h"
#include "Quilmar/Utility/LocalizeExtention.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace {

// Calls back after the given number of frame ends. The callback is taken by value, so the routine
// keeps its own copy across the waits.
eng::Routine WaitEndOfFrames(int frames, std::function<void()> callback) {
    for (int i = 0; i < frames; ++i) co_await eng::EndOfFrame();
    if (callback) callback();
}

// The debug console is reached by its registered type and methods, so the root does not depend on where
// the console's module lives.
void CallConsole(eng::SceneObject* object, std::string_view method) {
    // Each missing piece ends the call quietly. The method is looked up by text at run time, so
    // renaming it in the console still compiles here but makes the call do nothing.
    if (!object) return;
    eng::Component* console = eng::ComponentRegistry::FindOn(*object, "DebugConsole");
    if (!console) return;
    if (const eng::ComponentMethod* m = eng::ComponentRegistry::FindMethod(*console, method))
        m->call(*console, {});
}

}  // namespace

// Records the name before constructing, so creationOrder follows the order of the calls. Pass
// string literals, because a string_view does not own its characters.
template <class T, class... A>
std::unique_ptr<T> GameRoot::CreateSystem(std::string_view name, A&&... args) {
    creationOrder.push_back(name);
    return std::make_unique<T>(std::forward<A>(args)...);
}

// Constructors only build empty state: no table or save is read before the start-up.
GameRoot::GameRoot() {
    // uiSystem and userData come first because later constructors take references to them:
    // EffectSystem needs the first, FacilitySystem and UpgradeSystem the second. Moving them down
    // would dereference an empty pointer.
    uiSystem = CreateSystem<Quilmar::UISystem>("UISystem");
    userData = CreateSystem<UserDataSystem>("UserDataSystem");
    inGameSystem = CreateSystem<::InGameSystem>("InGameSystem", *this);
    pluginSystem = CreateSystem<::PluginSystem>("PluginSystem");
    playTimeSystem = CreateSystem<::PlayTimeSystem>("PlayTimeSystem");
    effectSystem = CreateSystem<::EffectSystem>("EffectSystem", *uiSystem, *this);
    tutorialSystem = CreateSystem<::TutorialSystem>("TutorialSystem");
    // The boost system comes later in the creation order; sale values read it at the moment of the call.
    facilitySystem = CreateSystem<::FacilitySystem>("FacilitySystem", *userData, [this] {
        // The null test answers false while the boost system has not been built yet.
        return boostSystem && boostSystem->IsBoostOnProperty.Value();
    });
    upgradeSystem = CreateSystem<::UpgradeSystem>("UpgradeSystem", *userData);
    naviSystem = CreateSystem<::NaviSystem>("NaviSystem");
    shopSystem = CreateSystem<::ShopSystem>("ShopSystem");
    gameNotification = CreateSystem<GameNotificationSystem>("GameNotificationSystem");
    vehicleSystem = CreateSystem<::VehicleSystem>("VehicleSystem");
    boostSystem = CreateSystem<::BoostSystem>("BoostSystem");
    contentsOpenSystem = CreateSystem<::ContentsOpenSystem>("ContentsOpenSystem");
    // The framework's text lookup reads the player's language from the save-data owner.
    Quilmar::LocalizeExtention::SetLanguageSource(&userData->LanguageSource());
}

GameRoot::~GameRoot() {
    // The language source points into userData. A destructor's body runs before the members are
    // destroyed, so the pointer is withdrawn while its target still exists.
    if (userData) Quilmar::LocalizeExtention::SetLanguageSource(nullptr);
}

AdManager* GameRoot::GetAdManager() const {
    return adManager.Get();
}
Joystick* GameRoot::GetJoyStick() const {
    return joyStick.Get();
}

// ---- static operations ----

void GameRoot::Load() {
    // Set before the template is requested, so IsInit does not start a second load while this one
    // is pending.
    InitTry = true;
    startUpError.clear();
    eng::Assets::Instantiate(kTemplateAddress, nullptr, true, [](eng::SceneObject* object) {
        GameRoot* root = object ? object->GetComponent<GameRoot>() : nullptr;
        if (!root) {
            // An object without a GameRoot is removed so that it does not linger in the scene. A
            // null object means there is nothing to remove, and both cases end in FailStartUp.
            if (object) object->Destroy();
            FailStartUp(fmt::format("the template '{}' did not load or has no GameRoot", kTemplateAddress));
            return;
        }
        instance = eng::Ref<GameRoot>(root);
        object->SetName("GameRoot");
    });
}

void GameRoot::BeginBoot() {
    InitTry = false;
    LoadComplete = false;
    startUpError.clear();
}

bool GameRoot::IsInit() {
    if (GetInstance() && !InitTry) Load();
    return GetInstance() != nullptr;
}

// Keeps the message in startUpError as well as logging it. Quitting is only requested, so a caller
// still has to return by itself, as Load's callback does.
void GameRoot::FailStartUp(std::string message) {
    startUpError = std::move(message);
    eng::Log::Errorf("Start-up stopped: {}. The game cannot start; check the assets folder.", startUpError);
    if (eng::Engine* engine = eng::Engine::Instance()) engine->RequestQuit();
}

// ---- frame ----

void GameRoot::Start() {
    // Passes a Ref, since the routine can wait across frames and the root may be gone when it
    // resumes.
    StartRoutine(StartUp(eng::Ref<GameRoot>(this)));
}

void GameRoot::Update() {
    if (!LoadComplete) return;
    userData->Update();
    playTimeSystem->Update();
    // Tested before this frame's time is added, so a long frame is worked off one tick per frame.
    if (deltaTime >= 1.f) {
        // Subtracts one second instead of resetting to zero, so the remainder carries over. After
        // a 2.5 second frame, the next update ticks and leaves 1.5, the one after ticks and leaves
        // about 0.5, and then normal counting resumes.
        deltaTime -= 1.f;
        vehicleSystem->OneSecondUpdate();
        boostSystem->UpdateOneSecond();
        shopSystem->UpdateOneTimeSecond();
    }
    deltaTime += eng::Time::DeltaTime();
}

void GameRoot::OnApplicationPause(bool paused) {
    // Before the save is read there is nothing to stamp, and writing would replace the player's file.
    if (!LoadComplete || !paused) return;
    pluginSystem->SaveOnPause(true);
    if (IUserDataMode* mode = userData->CurMode()) mode->SetLastLoginTime(TimeSystem::GetCurTime());
}

void GameRoot::OnDestroy() {
    cheatCommand.Reset();
    // Only the registered root resets the shared flags. Otherwise the end of a surplus root would
    // set LoadComplete to false and halt the live root's Update.
    if (instance.Get() == this) {
        // Tests run several games in one process: the next root starts from the beginning.
        InitTry = false;
        LoadComplete = false;
    }
}

// ---- delayed actions ----

eng::Routine GameRoot::waitTimeAndCallback(float time, std::function<void()> callback) {
    co_await eng::Seconds(time);
    if (callback) callback();
}

void GameRoot::WaitTimeAndCallback(float time, std::function<void()> callback) {
    if (!callback) return;
    StartRoutine(waitTimeAndCallback(time, std::move(callback)));
}

void GameRoot::WaitEndFrameCallback(std::function<void()> callback) {
    if (!callback) return;
    StartRoutine(WaitEndOfFrames(1, std::move(callback)));
}

void GameRoot::WaitFrameAndCallback(int frame, std::function<void()> callback) {
    if (!callback) return;
    // With 0 or a negative count the callback runs before this method returns; with 3 it runs at
    // the third frame end. Callers must cope with both timings.
    if (frame <= 0) {
        callback();
        return;
    }
    StartRoutine(WaitEndOfFrames(frame, std::move(callback)));
}

// ---- other operations ----

void GameRoot::BgmOn() {
    SoundPlayer* sound = SoundPlayer::Instance();
    if (!sound) return;
    // The track is started first and the switch applied after it, so userData->Bgm has the last
    // word on the newly chosen music.
    sound->PlayBGM(CurInGameType == InGameType::Event ? "bgm_pirate" : "bgm", true);
    sound->BgmSwitch(userData->Bgm);
}

void GameRoot::SetCheatWindow(bool value) {
    if (eng::SceneObject* cheat = CheatWindow.Get()) cheat->SetActive(value);
    eng::SceneObject* console = DebugConsoleObj.Get();
    if (!console) return;
    // The console object is activated before "Show" is called on it. When hiding, it stays active
    // and only receives "Hide", unlike the cheat panel, which is switched off.
    if (value) console->SetActive(true);
    CallConsole(console, value ? "Show" : "Hide");
}

void GameRoot::AddConsoleCommands() {
    // The command holds a Ref rather than this, so running it after the root is gone does nothing.
    const eng::Ref<GameRoot> self(this);
    cheatCommand =
        eng::devtools::ConsoleCommands::Add(kCheatCommand, "shows the developer cheat panel", [self] {
            if (GameRoot* root = self.Get()) root->SetCheatWindow(true);
        });
}

eng::Vec3 GameRoot::GetRewardEndPos(int rewardType, int rewardIdx, Quilmar::UIBase* ui) const {
    // Without a UI or a matching icon the result is a default Vec3, which the caller cannot tell
    // from a real position with the same values.
    eng::Transform* icon = ui ? ui->GetCurrencyImgTr(rewardType, rewardIdx) : nullptr;
    return icon ? icon->Position() : eng::Vec3{};
}

void GameRoot::DestroyObj(eng::SceneObject* object) {
    if (object) object->Destroy();
}

void GameRoot::Serialize(eng::Fields& fields) {
    fields.Field("MainUITrans", MainUITrans);
    fields.Field("HUDUITrans", HUDUITrans);
    fields.Field("MainCanvas", MainCanvas);
    fields.Field("WorldCanvas", WorldCanvas);
    fields.Field("UILock", UILock);
    fields.Field("CheatWindow", CheatWindow);
    fields.Field("DebugConsoleObj", DebugConsoleObj);
    // This key and the next differ in case from their members; templates must use the quoted
    // spelling.
    fields.Field("AdManager", adManager);
    fields.Field("JoyStick", joyStick);
}
