#pragma once
// TutorialMap: on the root of every tutorial map template; runs the map's steps (TutorialEntity
// components of its hierarchy, inactive ones included, in hierarchy order) one after another. Each
// frame, while the current step is complete, it destroys that step's object and starts the next one, so
// several steps that complete at once all advance in one frame; after the last it tells the runner
// (TutorialSystem::EndTuto) and destroys itself. The map's skip button calls OnClickSkip.
#include <deque>

#include "Game/Tutorial/TutorialEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TutorialMap : public eng::Component {
  public:
    std::deque<eng::Ref<TutorialEntity>> scenario;  // the steps still to come
    eng::Ref<TutorialEntity> curEntity;             // the step that runs

    void StartMap();
    // Ends the map on the next frame: the running step counts as complete without its Done, the queued
    // steps are dropped and the world-following elements are shown again.
    void OnClickSkip();
    bool IsRunning() const { return running; }

  protected:
    void Update() override;

  private:
    // Advances past every complete step; false once the map has ended.
    bool Advance();
    void StartNext();
    void End();

    bool running = false;
};
