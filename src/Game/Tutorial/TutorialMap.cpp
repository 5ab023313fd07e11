/*
 * Runs the steps found under the map's object one after another. StartMap queues them, StartNext
 * takes the next living one, and Advance, called from Update, moves on whenever the current step
 * is Complete. End tells the tutorial system and destroys the map.
 */
#include "Game/Tutorial/TutorialMap.h"

#include <vector>

#include "Game/Shell/GameRoot.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/core/SceneObject.h"

void TutorialMap::StartMap() {
    std::vector<TutorialEntity*> steps;
    GetSceneObject().GetComponentsInChildren<TutorialEntity>(steps, true);
    scenario.clear();
    for (TutorialEntity* step : steps) scenario.emplace_back(step);
    curEntity = nullptr;
    running = true;
    if (scenario.empty()) {
        End();
        return;
    }
    StartNext();
    // Steps that complete inside StartEntity are passed here in the same frame, without waiting
    // for Update.
    Advance();
}

void TutorialMap::Update() {
    if (running) Advance();
}

bool TutorialMap::Advance() {
    while (running) {
        TutorialEntity* current = curEntity.Get();
        if (current && !current->Complete) return true;
        if (scenario.empty()) {
            End();
            return false;
        }
        // A step on the map's own object goes with the map, not before it.
        if (current && &current->GetSceneObject() != &GetSceneObject()) current->GetSceneObject().Destroy();
        StartNext();
    }
    return false;
}

void TutorialMap::StartNext() {
    curEntity = nullptr;
    // Steps destroyed while queued read as null and are passed over.
    while (!scenario.empty() && !curEntity) {
        curEntity = scenario.front();
        scenario.pop_front();
    }
    TutorialEntity* step = curEntity.Get();
    if (!step) return;  // only gone steps were left: the next Advance ends the map
    step->GetSceneObject().SetActive(true);
    step->StartEntity();
}

void TutorialMap::End() {
    // Cleared first, so that Advance's loop and later Updates do nothing more.
    running = false;
    scenario.clear();
    curEntity = nullptr;
    if (GameRoot* root = GameRoot::GetInstance()) root->TutorialSystem().EndTuto();
    GetSceneObject().Destroy();
}

void TutorialMap::OnClickSkip() {
    // Only marks the step and empties the queue; the next Advance then finds nothing left and
    // calls End.
    if (TutorialEntity* step = curEntity.Get()) step->CompleteWithoutDone();
    scenario.clear();
    if (GameRoot* root = GameRoot::GetInstance()) root->UISystem().SetFloatingUIActiveAll(true);
}
