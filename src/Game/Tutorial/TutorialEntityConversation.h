#pragma once
// TutorialEntityConversation: a line of the tutorial's otter. Shows the text of descKey, plays the
// animator state AnimKey from its start, and completes on the first pointer release after it started.
#include <string>

#include "Game/Tutorial/TutorialEntity.h"

namespace eng::anim {
class Animator;
}
namespace eng::ui {
class Text;
}

class TutorialEntityConversation : public TutorialEntity {
  public:
    eng::Ref<eng::anim::Animator> Anim;
    std::string AnimKey;
    eng::Ref<eng::ui::Text> context;
    std::string descKey;

    void StartEntity() override;
    void Serialize(eng::Fields& fields) override;

  protected:
    void Update() override;

  private:
    bool shown = false;
};
