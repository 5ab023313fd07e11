/*
 * Brings the saved stage into the running scene and, for a new player, leads into the first-play
 * guidance. Load turns the saved stage index into a template address and requests it; the rest
 * runs later from callbacks, first on the arrival of the stage, then after a short delay for the
 * first-play check. The mode or the game root may be gone by then, so the callbacks look them up
 * again and stop if they are missing. CurrentStage answers null until the arrival, so its callers
 * must allow for that.
 */
#include "Game/Shell/InGameTycoon.h"

#include <fmt/format.h>

#include <memory>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Systems/NaviSystem.h"
#include "Game/UI/HUD/HUDTotal.h"
#include "Game/UI/Popup/PopupDragTuto.h"
#include "Game/World/InGameStage.h"
#include "Game/World/OtterBase.h"
#include "Quilmar/Table/Define/StageInfo.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/UI/UISystem.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/nav/NavBuildOp.h"

namespace {
constexpr float kFirstPlayDelay = 1.f;  // seconds after the stage arrived
}

std::string InGameTycoon::StageAddress(int32_t stageIdx) {
    return fmt::format("InGame1_{}", stageIdx);
}

InGameStage* InGameTycoon::CurrentStage() {
    GameRoot* root = GameRoot::GetInstance();
    InGameTycoon* tycoon = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
    return tycoon ? tycoon->curInGameStage.Get() : nullptr;
}

void InGameTycoon::Load() {
    InGameMode::Load();
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = root ? root->UserData().CurMode() : nullptr;
    if (!mode) return;
    const int32_t stageIdx = mode->GetStageData().StageIdx;
    const Quilmar::StageInfo* stages = Quilmar::Tables::Find<Quilmar::StageInfo>();
    // The row is only checked for existence: a saved index without one ends the load here, and
    // curInGameStage stays null.
    if (!stages || !stages->GetData(stageIdx)) {
        eng::Log::Warningf("InGameTycoon: stage {} has no StageInfo row; no stage is loaded", stageIdx);
        return;
    }
    // The request can outlive this mode. The callback holds a Ref, which reads null once the mode
    // is destroyed, where a raw this would dangle.
    eng::Ref<InGameTycoon> self(this);
    const std::string address = StageAddress(stageIdx);
    eng::Assets::Instantiate(address, nullptr, true, [self, address](eng::SceneObject* stage) {
        if (!stage) {
            eng::Log::Errorf("InGameTycoon: the stage '{}' did not load", address);
            return;
        }
        InGameTycoon* mode = self.Get();
        if (!mode || mode->IsDestroying()) {
            // The scene went away while the stage loaded: the stage belongs to nobody.
            stage->Destroy();
            return;
        }
        mode->OnStageArrived(stage);
    });
}

void InGameTycoon::OnStageArrived(eng::SceneObject* stage) {
    // The build starts inside this call, before the stage's set-up; walkers' queries fail until it is
    // adopted a few frames later.
    StartRoutine(RebuildNavigation(navSurface, eng::Ref<StageNavArea>(stage->GetComponent<StageNavArea>())));
    // Stored before the set-up calls below, so code they reach can already read the stage from the
    // mode.
    curInGameStage = stage->GetComponent<InGameStage>();
    eng::Log::Infof("InGameTycoon: stage '{}' arrived", stage->Name());
    if (InGameStage* s = curInGameStage.Get()) s->Init();
    if (OtterBase* player = Player.Get()) player->Init();
    if (GameRoot* root = GameRoot::GetInstance()) root->WaitTimeAndCallback(kFirstPlayDelay, &FirstPlayStart);
}

// Static, with its Refs taken by value: the coroutine keeps its own copies across the wait and
// touches no member of a mode that may be destroyed meanwhile. If either Ref is null it ends with
// a warning before any build starts.
eng::Routine InGameTycoon::RebuildNavigation(eng::Ref<StageNavSurface> surface, eng::Ref<StageNavArea> area) {
    if (!surface || !area) {
        eng::Log::Warningf("InGameTycoon: {}; customers and workers cannot find their way",
                           surface ? "the stage has no StageNavArea" : "the scene has no navigation surface");
        co_return;
    }
    const std::shared_ptr<eng::nav::NavBuildOp> build = surface->Mesh().StartRebuild(area->BuildInput());
    co_await build;
    // A build that ended as "superseded" is kept out of the error log; any other failure is
    // reported.
    if (!build->Succeeded() && build->Error() != "superseded")
        eng::Log::Errorf("InGameTycoon: the stage's navigation mesh did not build: {}", build->Error());
}

void InGameTycoon::FirstPlayStart() {
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = root ? root->UserData().CurMode() : nullptr;
    if (!mode) return;
    // Both this test and the next must pass before anything on screen changes. A player with a
    // Navi_Start record, or one whose save stands at stage 3, keeps the upgrade button and gets no
    // hint.
    if (root->UserData().GetRecordCount(Config::RecordCountKeys::Navi_Start) != 0) return;
    if (mode->GetStageData().StageIdx != 1) return;
    // The guidance shows the upgrade button again when it introduces upgrades.
    if (HUDTotal* hud = root->UISystem().GetUI<HUDTotal>())
        if (eng::Transform* upgrade = hud->GetUpgradeBtn())
            ProjectUtility::SetActiveCheck(&upgrade->GetSceneObject(), false);
    // The drag hint; its close starts the guidance.
    root->UISystem().OpenUI<PopupDragTuto>({}, [] {
        // This runs when the popup closes, so the root is fetched anew instead of being captured.
        GameRoot* r = GameRoot::GetInstance();
        if (!r) return;
        r->NaviSystem().FirstStartNavi();
        r->NaviSystem().StarNexttNavi();
        // The guidance shows the button again when it comes to upgrades; when no guidance runs, nothing
        // would, and the whole first play would go without upgrades.
        if (r->NaviSystem().IsNaviOn) return;
        if (HUDTotal* hud = r->UISystem().GetUI<HUDTotal>())
            if (eng::Transform* upgrade = hud->GetUpgradeBtn())
                ProjectUtility::SetActiveCheck(&upgrade->GetSceneObject(), true);
    });
}

void InGameTycoon::UnLoad() {
    InGameMode::UnLoad();
}

void InGameTycoon::LoadUI() {
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    root->InGameSystem().InitPopups();
    root->UISystem().OpenUI<HUDTotal>();
}

void InGameTycoon::Serialize(eng::Fields& fields) {
    InGameMode::Serialize(fields);
    fields.Field("Player", Player);
    fields.Field("navSurface", navSurface);
}
