#pragma once
// TutorialEntity: one step of a tutorial map (the base of the nine step kinds). The map's runner shows
// the step's object, runs StartEntity and moves on once the step is Complete. The base start shows every
// object of activeList; the base Done hides those not in IgnoreDeactiveList and completes the step.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class TutorialEntity : public eng::Component {
  public:
    // ---- template fields ----
    std::vector<eng::Ref<eng::SceneObject>> activeList;          // shown while the step runs
    std::vector<eng::Ref<eng::SceneObject>> IgnoreDeactiveList;  // of activeList: left shown after it

    // ---- run time ----
    bool Complete = false;

    virtual void StartEntity();
    virtual void Done();
    // The map was skipped: the step counts as complete without its Done.
    void CompleteWithoutDone() { Complete = true; }
    // The frame StartEntity ran; pointer events of that frame belong to what came before.
    bool StartedThisFrame() const;

    void Serialize(eng::Fields& fields) override;

  protected:
    void SerializeEntity(eng::Fields& fields);
    // Text of a Localize key in the player's language.
    static std::string Localized(std::string_view key);

  private:
    uint64_t startFrame = 0;
    bool started = false;
};
