#pragma once
// InGameTycoon: the mode object of the game scene "InGameTycoon". Its Load queues the start-of-stage
// popups, opens the HUD and requests the stage template "InGame1_{stage index}"; when the stage arrives
// it rebuilds the scene's navigation surface from the stage's walkable area, sets up the stage and the
// player's otter, and a second later starts the first-play guidance of a new player.
#include <cstdint>
#include <string>
#include "Game/Shell/InGameMode.h"

#include "Game/World/InGameStage.h"
#include "Game/World/OtterBase.h"
#include "Game/World/StageNavArea.h"
#include "Game/World/StageNavSurface.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class InGameTycoon : public InGameMode {
  public:
    // ---- template fields ----
    eng::Ref<OtterBase> Player;            // the player's otter
    eng::Ref<StageNavSurface> navSurface;  // the scene's navigation surface, rebuilt for each stage

    // ---- run time ----
    // The loaded stage; null from the mode's creation until the stage template arrives.
    eng::Ref<InGameStage> curInGameStage;

    OtterBase* GetPlayer() const { return Player.Get(); }

    // The stage template's address for a stage index ("InGame1_3").
    static std::string StageAddress(int32_t stageIdx);
    // The registered tycoon mode's loaded stage; null without a game root, a mode or a stage.
    static InGameStage* CurrentStage();

    void Load() override;
    void UnLoad() override;
    void LoadUI() override;

    void Serialize(eng::Fields& fields) override;

  private:
    void OnStageArrived(eng::SceneObject* stage);
    // Rebuilds the surface from the stage's area and waits for the build; nothing waits for it.
    static eng::Routine RebuildNavigation(eng::Ref<StageNavSurface> surface, eng::Ref<StageNavArea> area);
    static void FirstPlayStart();
};
