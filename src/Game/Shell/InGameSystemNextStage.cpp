// InGameSystem's move to the next stage and the load action that finishes it.
#include <exception>
#include <stdexcept>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/AdManager.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Shell/Joystick.h"
#include "Game/Shell/ObjectMessage.h"
#include "Game/Shell/StageStartGrant.h"
#include "Game/Systems/FacilitySystem.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "Game/UI/HUD/HUDTotal.h"
#include "Game/UI/HUD/HudNoticeComponents.h"
#include "Game/World/InGameStage.h"
#include "Game/World/TrashCanComponent.h"
#include "Quilmar/Scripts/SoundPlayer.h"
#include "Quilmar/Table/Define/StageInfo.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace {

constexpr float kStepDelay = 0.1f;      // seconds between the steps of the move
constexpr float kRetryDelay = 0.5f;     // seconds before a failed move loads the scene anyway
constexpr float kAdsResumeDelay = 1.f;  // seconds after the new scene loaded

const Quilmar::StageInfoData* StageRow(int32_t stageIdx) {
    const Quilmar::StageInfo* stages = Quilmar::Tables::Find<Quilmar::StageInfo>();
    return stages ? stages->GetData(stageIdx) : nullptr;
}

}  // namespace

void InGameSystem::NextGameStage(bool Init) {
    IUserDataMode* mode = root.UserData().CurMode();
    if (!mode) {
        eng::Log::Error("NextGameStage: the save is not loaded");
        return;
    }
    StageData& stage = mode->GetStageData();
    // Past the last stage there is no stage to load: moving would leave an empty scene, money 0 and no
    // seed money.
    if (!StageRow(stage.StageIdx + 1)) {
        eng::Log::Warningf("NextGameStage: stage {} has no StageInfo row; staying on stage {}",
                           stage.StageIdx + 1, stage.StageIdx);
        return;
    }

    // 1.
    if (HUDTotal* hud = root.UISystem().GetUI<HUDTotal>())
        if (HudNoticeComponents* notices = hud->GetHudNoticeComponent()) notices->NoticeClear();

    // 2. The trash can destroys what is on its way in and what the otters at it carry; the mode's unload.
    if (InGameMode* current = CurInGame.Get()) {
        try {
            if (auto* tycoon = dynamic_cast<InGameTycoon*>(current))
                if (InGameStage* world = tycoon->curInGameStage.Get())
                    if (TrashCanComponent* trash = world->GetTrashCanComponent())
                        trash->ForceDestroyAllFish();
            current->UnLoad();
        } catch (const std::exception& e) {
            eng::Log::Errorf("Error during game unloading: {}", e.what());
        }
    }

    // 3.
    stage.SetStageIdx(stage.StageIdx + 1);

    // 4.
    eng::Ref<GameRoot> rootRef(&root);
    try {
        SoundPlayer* sound = SoundPlayer::Instance();
        if (!sound) throw std::runtime_error("SoundPlayer is not loaded");
        sound->Load();
        root.WaitTimeAndCallback(kStepDelay, [rootRef, Init] {
            if (GameRoot* r = rootRef.Get()) r->InGameSystem().NextStageReadTunables(Init);
        });
    } catch (const std::exception& e) {
        eng::Log::Errorf("Error during NextGameStage: {}", e.what());
        if (Init) return;
        root.WaitTimeAndCallback(kRetryDelay, [rootRef] {
            GameRoot* r = rootRef.Get();
            if (!r) return;
            ::InGameSystem& system = r->InGameSystem();
            system.StartGame(r->CurInGameType, [rootRef] {
                if (GameRoot* rr = rootRef.Get()) rr->InGameSystem().LoadCallBack();
            });
        });
    }
}

// 5.
void InGameSystem::NextStageReadTunables(bool Init) {
    Create();
    eng::Ref<GameRoot> rootRef(&root);
    root.WaitTimeAndCallback(kStepDelay, [rootRef, Init] {
        if (GameRoot* r = rootRef.Get()) r->InGameSystem().NextStageRebuild(Init);
    });
}

// 6.
void InGameSystem::NextStageRebuild(bool Init) {
    UserDataSystem& userData = root.UserData();
    IUserDataMode* mode = userData.CurMode();
    if (!mode) return;
    root.FacilitySystem().CreateStageFacility(mode->GetStageData().StageIdx);
    root.TutorialSystem().ClearRegisiter();
    mode->SetMoney(eng::BigInteger(0));
    userData.Save(false);
    if (Init) return;
    try {
        PauseAds(true);
    } catch (const std::exception& e) {
        eng::Log::Warningf("AdManager 접근 중 오류 발생: {}", e.what());
    }
    eng::Ref<GameRoot> rootRef(&root);
    StartGame(root.CurInGameType, [rootRef] {
        if (GameRoot* r = rootRef.Get()) r->InGameSystem().LoadCallBack();
    });
}

void InGameSystem::LoadCallBack() {
    if (Joystick* joystick = root.GetJoyStick()) joystick->Init();
    UserDataSystem& userData = root.UserData();
    IUserDataMode* mode = userData.CurMode();
    if (!mode) return;
    const int32_t stageIdx = mode->GetStageData().StageIdx;
    if (!StageRow(stageIdx)) return;
    root.UpgradeSystem().StageSetUpgradeData(stageIdx);
    StageStartGrant::CreditSeedMoney(userData, stageIdx);
    // The scene load ended the old stage's music; the saved music option applies to the new start.
    if (SoundPlayer* sound = SoundPlayer::Instance()) {
        sound->PlayBGM("bgm", true);
        sound->BgmSwitch(userData.Bgm);
    }
    try {
        if (eng::SceneObject::FindObjectOfType<AdManager>(true)) {
            eng::Ref<GameRoot> rootRef(&root);
            root.WaitTimeAndCallback(kAdsResumeDelay, [rootRef] {
                GameRoot* r = rootRef.Get();
                if (!r) return;
                try {
                    r->InGameSystem().PauseAds(false);
                } catch (const std::exception& e) {
                    eng::Log::Warningf("AdManager 재개 중 오류 발생: {}", e.what());
                }
            });
        }
    } catch (const std::exception& e) {
        eng::Log::Warningf("AdManager 재개 중 오류 발생: {}", e.what());
    }
}

void InGameSystem::PauseAds(bool pause) {
    // A message to the advertising component's object, not a call that needs a receiver: without the
    // component nothing happens.
    if (AdManager* ads = eng::SceneObject::FindObjectOfType<AdManager>(true))
        ObjectMessage::Send(ads->GetSceneObject(), "PauseAdOperations", pause);
}
