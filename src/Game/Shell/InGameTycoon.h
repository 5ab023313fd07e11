#pragma once
// InGameTycoon: the mode object of the game scene "InGameTycoon". Its Load queues the start-of-stage
// popups, opens the HUD and requests the stage template "InGame1_{stage index}"; when the stage arrives
// it sets up the stage and the player's otter, and a second later starts the first-play guidance of a
// new player.
#include <cstdint>
#include <string>
#include "Game/Shell/InGameMode.h"

#include "Game/World/InGameStage.h"
#include "Game/World/OtterBase.h"
#include "engine/core/Ref.h"

class InGameTycoon : public InGameMode {
  public:
    // ---- template fields ----
    eng::Ref<OtterBase> Player;  // the player's otter

    // ---- run time ----
    // The loaded stage; null from the mode's creation until the stage template arrives.
    eng::Ref<InGameStage> curInGameStage;

    OtterBase* GetPlayer() const { return Player.Get(); }

    // The stage template's address for a stage index ("InGame1_3").
    static std::string StageAddress(int32_t stageIdx);

    void Load() override;
    void UnLoad() override;
    void LoadUI() override;

    void Serialize(eng::Fields& fields) override;

  private:
    void OnStageArrived(eng::SceneObject* stage);
    static void FirstPlayStart();
};
