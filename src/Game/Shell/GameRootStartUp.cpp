// GameRoot's start-up: from the root's first frame to the frame in which the save is read and the game
// scene starts loading, then the delayed step half a second later.
#include <fmt/format.h>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/Joystick.h"
#include "Game/Shell/PluginSystem.h"
#include "Game/Shell/StageStartGrant.h"
#include "Game/Shell/TimeSystem.h"
#include "Game/Systems/BoostSystem.h"
#include "Game/Systems/FacilitySystem.h"
#include "Game/Systems/GameNotificationSystem.h"
#include "Game/Systems/NaviSystem.h"
#include "Game/Systems/ShopSystem.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Game/Systems/VehicleSystem.h"
#include "Game/UI/LoadingBasic.h"
#include "Game/UI/Popup/PopupToastmessage.h"
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Scripts/SoundPlayer.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/UI/UISystem.h"
#include "Quilmar/Utility/ClassName.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"

namespace {

constexpr float kAfterStartUpDelay = 0.5f;  // seconds from the save-read frame to the joystick and music
constexpr int kFrameRate = 60;
constexpr int32_t kFirstRunMoney = 100;

// Loads one settings asset through its singleton; false when it did not arrive.
template <class T>
eng::Routine LoadSettings(std::shared_ptr<bool> ok) {
    T::ResetInstance();
    co_await T::Create();
    *ok = T::Instance() != nullptr;
    if (*ok) eng::Log::Infof("GameRoot: settings asset '{}' loaded", Quilmar::ClassNameOf<T>());
}

}  // namespace

eng::Routine GameRoot::StartUp(eng::Ref<GameRoot> self) {
    GameRoot* root = self.Get();
    // 1. A root placed in a scene by hand gives way to the one made from the template.
    if (GetInstance() != root) {
        if (!GetInstance()) Load();
        root->GetSceneObject().Destroy();
        co_return;
    }
    eng::Log::Info("GameRoot: start-up began");
    root->AddConsoleCommands();  // only the root that stays: one that gives way would take the command along
    // 2.-4.
    if (eng::SceneObject* console = root->DebugConsoleObj.Get()) console->SetActive(false);
    eng::Platform::SetSleepTimeout(eng::Platform::kNeverSleep);
    root->pluginSystem->Init();
    // 5.
    co_await TimeSystem::FetchNetworkTime({});
    eng::Log::Infof("GameRoot: start time {}", TimeSystem::StandardTime().ToString());
    root = self.Get();
    if (!root) co_return;
    // 6.
    Quilmar::UISystem& ui = *root->uiSystem;
    ui.SetMainUI(root->MainUITrans ? &root->MainUITrans->GetTransform() : nullptr);
    ui.SetHudUI(root->HUDUITrans ? &root->HUDUITrans->GetTransform() : nullptr);
    ui.SetWorldCanvas(root->WorldCanvas.Get());
    ui.LockScreen = root->UILock;
    // 7.
    co_await LoadGameData(self);
}

eng::Routine GameRoot::LoadGameData(eng::Ref<GameRoot> self) {
    // 1. Each settings asset waits for the one before it: Tables reads Config's enumerations, the sound
    // player comes last.
    auto ok = std::make_shared<bool>(false);
    co_await LoadSettings<Config>(ok);
    if (!*ok) co_return FailStartUp("settings asset 'Config' did not load");
    co_await LoadSettings<Quilmar::Tables>(ok);
    if (!*ok) co_return FailStartUp("settings asset 'Tables' did not load");
    co_await LoadSettings<SoundPlayer>(ok);
    if (!*ok) co_return FailStartUp("settings asset 'SoundPlayer' did not load");

    // 2.-3. The loading cover. The game is playable without it, so a missing cover is an error that
    // start-up carries on past.
    GameRoot* root = self.Get();
    if (!root) co_return;
    root->loadcount = 0;
    const std::string coverPath = Quilmar::UISystem::GetUIPath<LoadingBasic>();
    eng::SceneObject* pageRoot = root->MainUITrans.Get();
    if (coverPath.empty()) {
        eng::Log::Error(
            "GameRoot: LoadingBasic has no template address; the game starts without a loading cover");
    } else {
        auto request = eng::Assets::Instantiate(coverPath, pageRoot, true, [self](eng::SceneObject* cover) {
            GameRoot* r = self.Get();
            if (!cover) return;
            LoadingBasic* loading = cover->GetComponent<LoadingBasic>();
            if (!r || !loading) {
                cover->Destroy();
                return;
            }
            r->Loading = loading;
            r->loadcount += 1;
        });
        co_await request;
        root = self.Get();
        if (!root) co_return;
        if (root->loadcount < 1)
            eng::Log::Errorf("GameRoot: the loading cover '{}' did not load; the game starts without it",
                             coverPath);
        else
            eng::Log::Info("GameRoot: loading cover ready");
    }

    // 4. All in this frame. Saving that stops working (already at the read, when another game holds the
    // data folder) or works again is told to the player by a toast.
    root->savingToast = root->userData->SavingWorks.Subscribe(
        [self](bool works) {
            if (GameRoot* r = self.Get()) PopupToastmessage::ShowSavingChange(*r->userData, works);
        },
        true);
    root->userData->Load();
    eng::Log::Infof("GameRoot: save read (stage {})", root->userData->CurMode()->GetStageData().StageIdx);
    root->inGameSystem->ChangeMode(root->CurInGameType);
    eng::Log::Infof("GameRoot: game scene '{}' loading",
                    root->inGameSystem->SceneSystem().dicScenePath[root->CurInGameType]);
    LoadComplete = true;
    root->InitSystem();
    root->inGameSystem->Create();
    root->gameNotification->Create();
    root->vehicleSystem->Create();
    root->boostSystem->Create();
    root->naviSystem->Create();
    root->shopSystem->Create();
    eng::Log::Info("GameRoot: systems created");
    root->StartRoutine(waitTimeAndCallback(kAfterStartUpDelay, [self] {
        if (GameRoot* r = self.Get()) r->AfterStartUpDelay();
    }));
}

void GameRoot::InitSystem() {
    eng::Platform::SetVSync(false);
    eng::Platform::SetTargetFrameRate(kFrameRate);
    IUserDataMode* mode = userData->CurMode();
    // Keyed on the counter and the stage, not on a missing save file: granted once, then the counter is 1.
    if (userData->GetRecordCount(Config::RecordCountKeys::Init) == 0 && mode->GetStageData().StageIdx == 1) {
        userData->AddRecordCount(Config::RecordCountKeys::Init, 1);
        userData->SetReward(static_cast<int32_t>(Config::RewardType::Currency),
                            static_cast<int32_t>(Config::CurrencyID::Money), eng::BigInteger(kFirstRunMoney),
                            true);
        facilitySystem->CreateStageFacility(mode->GetStageData().StageIdx);
        upgradeSystem->StageSetUpgradeData(1);
        // The grant is stage 1's start money.
        StageStartGrant::MarkSeedMoneyCredited(*userData, 1);
        eng::Log::Info("GameRoot: first-run grant");
    }
    StageStartGrant::RecoverInterruptedMove(*userData, *facilitySystem, *upgradeSystem);
}

void GameRoot::AfterStartUpDelay() {
    if (Joystick* joystick = GetJoyStick()) joystick->Init();
    BgmOn();
    if (SoundPlayer* sound = SoundPlayer::Instance()) sound->EffectSwitch(userData->Effect);
    eng::Log::Info("GameRoot: joystick bound, music on");
}
