/*
 * Splits the step in two: StartEntity sets the text, credits the reward and schedules the finish,
 * and DoneAfterWait completes it.
 */
#include "Game/Tutorial/TutorialEntityStopToSell.h"

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "engine/assets/Fields.h"
#include "engine/ui/Text.h"

void TutorialEntityStopToSell::StartEntity() {
    TutorialEntity::StartEntity();
    if (eng::ui::Text* label = Text.Get()) label->SetText(Localized(kTextKey));
    GameRoot* root = GameRoot::GetInstance();
    // Without a root there is nothing to credit or to time the delay, so the step ends at once.
    if (!root) {
        Done();
        return;
    }
    // Credited before the wait, so skipping the map during the delay does not take it back.
    root->UserData().SetReward(1, 1, eng::BigInteger(kReward), true);
    const eng::Ref<TutorialEntityStopToSell> self(this);
    root->WaitTimeAndCallback(kDoneDelay, [self] {
        if (TutorialEntityStopToSell* step = self.Get()) step->DoneAfterWait();
    });
}

void TutorialEntityStopToSell::DoneAfterWait() {
    // A skipped map marked the step complete; its Done must not run then.
    if (Complete || IsDestroying() || GetSceneObject().IsDestroying()) return;
    Done();
}

void TutorialEntityStopToSell::Serialize(eng::Fields& fields) {
    SerializeEntity(fields);
    fields.Field("Text", Text);
}
