#pragma once
// ClickCallback: a component on world objects whose OnCallback listeners are wired in the template. The
// tutorial's click step forwards the player's tap to it.
#include "engine/assets/EventBinding.h"
#include "engine/core/Component.h"

class ClickCallback : public eng::Component {
  public:
    // An event without arguments; its listeners are {target, method} entries of the template.
    using ColliderClickedEvent = eng::EventBinding;

    ColliderClickedEvent OnCallback;

    // Fires OnCallback (every listener, in order), unconditionally.
    void TutorialClick() { OnCallback.Invoke(); }

    void Serialize(eng::Fields& fields) override;
};
