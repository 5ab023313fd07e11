#include "Game/Shell/InGameSystem.h"

#include <string_view>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Shell/Joystick.h"
#include "Game/Shell/OfflineRewardPopup.h"
#include "Game/Shell/OfflineRewardRule.h"
#include "Game/Shell/PopupStepQueue.h"
#include "Game/Shell/TimeSystem.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "Game/UI/LoadingBasic.h"
#include "Quilmar/Table/Define/Define.h"
#include "Quilmar/Table/Tables.h"
#include "engine/core/Log.h"

namespace {

constexpr float kCoverLiftDelay = 2.f;  // seconds after the mode opened its screens

const Quilmar::Define* DefineTable() {
    return Quilmar::Tables::Find<Quilmar::Define>();
}

// The Define value of `key`, or nothing (logged) when the table or the row is missing.
std::optional<int32_t> DefineValue(const Quilmar::Define* table, std::string_view key) {
    const Quilmar::DefineData* row = table ? table->GetData(key) : nullptr;
    if (!row) {
        eng::Log::Errorf("InGameSystem: Define has no row '{}'", key);
        return std::nullopt;
    }
    return row->value();
}

void ReadInt(const Quilmar::Define* table, std::string_view key, int32_t& field) {
    if (std::optional<int32_t> v = DefineValue(table, key)) field = *v;
}
void ReadFloat(const Quilmar::Define* table, std::string_view key, float divisor, float& field) {
    if (std::optional<int32_t> v = DefineValue(table, key)) field = static_cast<float>(*v) / divisor;
}

}  // namespace

InGameSystem::InGameSystem(GameRoot& root)
    : OpenOfflineReward(&OfflineRewardPopup::Open),
      root(root),
      sceneSystem(std::make_unique<::SceneSystem>()) {}

// ---- set-up ----

void InGameSystem::Create() {
    const Quilmar::Define* table = DefineTable();
    ReadFloat(table, "casher_move_speed", 100.f, casher_move_speed);
    ReadFloat(table, "carry_sleep_time", 1.f, carry_sleep_time);
    ReadInt(table, "player_start_carry_count", player_start_carry_count);
    ReadInt(table, "carry_casher_count", carry_casher_count);
    ReadInt(table, "max_offline_time", max_offline_time);
    ReadInt(table, "offline_value_time", offline_value_time);
    ReadInt(table, "offline_reward_multiple", offline_reward_multiple);
    ReadFloat(table, "default_fishing_time", 100.f, default_fishing_time);
}

// ---- modes ----

void InGameSystem::RegisteInGame(InGameMode* mode) {
    CurInGame = mode;
    // Bound here as well as by the start-up's delayed step: a scene that registers after that step ran
    // would otherwise leave the joystick without a player until the next stage.
    if (Joystick* joystick = root.GetJoyStick()) joystick->Init();
}

// ---- scene loads ----

void InGameSystem::ChangeMode(InGameType type) {
    StartGame(type, {});
}

void InGameSystem::StartGame(InGameType type, std::function<void()> loadCallback) {
    if (LoadingBasic* cover = root.Loading.Get()) cover->Show(true);
    sceneSystem->ChangeScene(type, std::move(loadCallback));
}

// ---- start-of-stage popups ----

void InGameSystem::InitPopups() {
    auto queue = std::make_shared<PopupStepQueue>();
    eng::Ref<GameRoot> rootRef(&root);

    // The offline reward is judged once per run, at its first stage load: a later stage load in the same
    // run would count the time just played as time away.
    IUserDataMode* mode = root.UserData().CurMode();
    if (!offlineRewardJudged && mode) {
        offlineRewardJudged = true;
        const Quilmar::Define* table = DefineTable();
        const std::optional<int32_t> minSeconds = DefineValue(table, "offline_min_time");
        const std::optional<int32_t> maxSeconds = DefineValue(table, "max_offline_time");
        std::optional<int32_t> seconds;
        if (minSeconds && maxSeconds)
            seconds = OfflineRewardRule::QueuedSeconds(mode->GetLastLoginTime(), TimeSystem::GetCurTime(),
                                                       *minSeconds, *maxSeconds);
        if (seconds) {
            const int32_t awaySeconds = *seconds;
            queue->Enqueue([rootRef, awaySeconds](std::function<void()> runNext) {
                GameRoot* r = rootRef.Get();
                if (!r || !OfflineRewardRule::OpensNow(r->TutorialSystem().IsActive())) return;
                eng::Log::Infof("Offline reward: {} s away", awaySeconds);
                if (r->InGameSystem().OpenOfflineReward)
                    r->InGameSystem().OpenOfflineReward(awaySeconds, std::move(runNext));
            });
        }
    }

    std::function<void()> runner = queue->Runner();
    root.WaitTimeAndCallback(kCoverLiftDelay, [rootRef, runner] {
        GameRoot* r = rootRef.Get();
        LoadingBasic* cover = r ? r->Loading.Get() : nullptr;
        if (cover)
            cover->Hide(true, runner);
        else
            runner();
    });
    queue->RunNext();
}
