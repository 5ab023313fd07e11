#pragma once
// PlaySoundButtonClick: plays a sound each time the object's Button is clicked. Template fields:
//     {"type": "PlaySoundButtonClick", "keySound": "btn"}
// An empty key, or one SoundPlayer does not carry, plays nothing.
#include <string>

#include "engine/core/Component.h"

class PlaySoundButtonClick : public eng::Component {
  public:
    std::string keySound;

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;

  private:
    void PlayClickSound() const;
};
