/*
 * Finishes inside StartEntity, so only IgnoreDeactiveList objects stay shown.
 */
#include "Game/Tutorial/TutorialEntitySetReward.h"

void TutorialEntitySetReward::StartEntity() {
    TutorialEntity::StartEntity();
    Done();
}
