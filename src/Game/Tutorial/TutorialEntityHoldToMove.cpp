/*
 * Fills a bar from 0 to 1 while the stage is touched and completes when it is full. StartEntity
 * resets the hold and looks up the camera controller once; Update reads its touch state each
 * frame.
 */
#include "Game/Tutorial/TutorialEntityHoldToMove.h"

#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Shell/PanAndZoom.h"
#include "engine/assets/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"

void TutorialEntityHoldToMove::StartEntity() {
    TutorialEntity::StartEntity();
    holdTime = 0.f;
    ShowHold();
    GameRoot* root = GameRoot::GetInstance();
    InGameTycoon* mode = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
    camera = mode ? mode->IngameCamera() : nullptr;
}

void TutorialEntityHoldToMove::Update() {
    PanAndZoom* controller = camera.Get();
    if (Complete || !controller) return;
    if (!controller->isTouching()) {
        holdTime = 0.f;
        ShowHold();
        return;
    }
    // At speed 0.5 a frame of 0.02 s adds 0.01, so a full hold takes about 100 such frames.
    holdTime += eng::Time::DeltaTime() * speed;
    // Drawn before the check, so the bar shows the full value when the step ends.
    ShowHold();
    if (holdTime >= 1.f) Done();
}

void TutorialEntityHoldToMove::ShowHold() {
    if (eng::ui::Slider* bar = Slider.Get()) bar->SetValue(holdTime);
}

void TutorialEntityHoldToMove::Serialize(eng::Fields& fields) {
    SerializeEntity(fields);
    fields.Field("Slider", Slider);
    fields.Field("speed", speed);
}
