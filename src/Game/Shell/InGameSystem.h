#pragma once
// InGameSystem: the game-mode flow, owned by the game root. It holds the registered mode, loads the game
// scene under the loading cover, queues the start-of-stage popups and lifts the cover, moves to the next
// stage, and holds the in-game tunables read from Quilmar::Define.
//
// Timeline of a next-stage move, from the call: 0 s notices cleared, mode unloaded, stage index raised;
// 0.1 s tunables read again; 0.2 s facility records, money 0, save, ads paused, cover up and the scene
// load started; scene loaded: joystick, upgrade records, seed money, music; scene loaded + 1 s: ads
// resumed. The cover lifts 2 s after the new mode opened its screens.
//
// Sections: fields · set-up · modes · scene loads · start-of-stage popups · next stage
#include <cstdint>
#include <functional>
#include <memory>

#include "Game/Shell/InGameMode.h"
#include "Game/Shell/InGameType.h"
#include "Game/Shell/SceneSystem.h"
#include "engine/core/Ref.h"

class GameRoot;

class InGameSystem {
  public:
    explicit InGameSystem(GameRoot& root);
    InGameSystem(const InGameSystem&) = delete;
    InGameSystem& operator=(const InGameSystem&) = delete;

    // ---- fields ----
    ::SceneSystem& SceneSystem() { return *sceneSystem; }
    // The registered mode; replaced at each registration, null once its scene is gone.
    eng::Ref<InGameMode> CurInGame;
    int32_t CounterIdx = 1000;  // facility index of the checkout counter

    // Tunables (Quilmar::Define), read by Create.
    float casher_move_speed = 0.f;  // world units per second (the value / 100)
    float carry_sleep_time = 0.f;   // seconds of work before a transport worker naps
    int32_t player_start_carry_count = 0;
    int32_t carry_casher_count = 0;
    int32_t max_offline_time = 0;         // seconds; cap of the rewarded absence
    int32_t offline_value_time = 0;       // divisor of the offline earnings
    int32_t offline_reward_multiple = 0;  // multiplier of the offline reward taken with an ad
    float default_fishing_time = 0.f;     // seconds to catch one fish (the value / 100)

    // Opens the offline-reward popup for `seconds` of absence and runs `onClose` when it closes. The
    // default (OfflineRewardPopup::Open) opens PopupOfflineReward through the screen system; tests and
    // tools may replace it.
    std::function<void(int32_t seconds, std::function<void()> onClose)> OpenOfflineReward;

    // ---- set-up ----
    // Reads the eight tunables; a missing row is logged as an error and keeps the field's value.
    void Create();

    // ---- modes ----
    // Makes `mode` the registered mode and binds the root's joystick to its player.
    void RegisteInGame(InGameMode* mode);
    template <class T>
    T* GetInGame() const {
        return dynamic_cast<T*>(CurInGame.Get());
    }

    // ---- scene loads ----
    // Starts the game of `type` at start-up: cover up, game scene loading.
    void ChangeMode(InGameType type);
    // Cover up, then the scene of `type`; `loadCallback` runs once it has loaded.
    void StartGame(InGameType type, std::function<void()> loadCallback);

    // ---- start-of-stage popups ----
    // Called by the mode when it opens its screens: the offline reward (judged at the first stage load
    // of the run only) opens at once, and the cover lifts 2 s later.
    void InitPopups();

    // ---- next stage ----
    // Moves to the next stage (see the timeline above). Past the last stage (no Quilmar::StageInfo row
    // for the next index) nothing happens but a warning. With `Init` the move ends after the save:
    // no ads paused, no scene loaded, and a failure is not retried.
    void NextGameStage(bool Init);
    // The load action of a next-stage scene load.
    void LoadCallBack();

  private:
    void NextStageReadTunables(bool Init);
    void NextStageRebuild(bool Init);
    void PauseAds(bool pause);

    GameRoot& root;
    std::unique_ptr<::SceneSystem> sceneSystem;
    bool offlineRewardJudged = false;  // the first stage load of this run has been judged
};
