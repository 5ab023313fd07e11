#pragma once
// TutorialEntityOpenPopup: opens the toast with the text of its type and completes at once, without
// waiting for the toast (which stays on screen on its own).
#include <string_view>

#include "Game/Tutorial/OpenPopupType.h"
#include "Game/Tutorial/TutorialEntity.h"

class PopupToastmessage;

class TutorialEntityOpenPopup : public TutorialEntity {
  public:
    OpenPopupType Type = OpenPopupType::ToastMessage;

    // The Localize key each type shows; empty for a type that shows nothing.
    static std::string_view TextKey(OpenPopupType type);

    void StartEntity() override;
    void Serialize(eng::Fields& fields) override;
};
