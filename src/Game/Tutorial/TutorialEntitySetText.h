#pragma once
// TutorialEntitySetText: writes the text of a Localize key into a label and completes at once.
#include <string>

#include "Game/Tutorial/TutorialEntity.h"

namespace eng::ui {
class Text;
}

class TutorialEntitySetText : public TutorialEntity {
  public:
    eng::Ref<eng::ui::Text> Text;
    std::string TextStr;

    void StartEntity() override;
    void Serialize(eng::Fields& fields) override;
};
