#pragma once
// TutorialEntityStopToSell: tells the player that selling pauses for a moment, credits 500 money (with
// the HUD following) once, when it starts, and completes 1 s later. The delayed completion is the game
// root's and holds only a Ref to the step: a map skipped or gone by then is left alone.
#include "Game/Tutorial/TutorialEntity.h"

namespace eng::ui {
class Text;
}

class TutorialEntityStopToSell : public TutorialEntity {
  public:
    static constexpr const char* kTextKey = "str_tutorial_stop_desc";
    static constexpr int32_t kReward = 500;
    static constexpr float kDoneDelay = 1.f;  // seconds

    eng::Ref<eng::ui::Text> Text;

    void StartEntity() override;
    void DoneAfterWait();
    void Serialize(eng::Fields& fields) override;
};
