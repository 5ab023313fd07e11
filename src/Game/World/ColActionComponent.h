#pragma once
// ColActionComponent: a trigger area that hands the bodies entering and leaving it to whoever set its
// actions (a cooking station's ingredient area), so that one station can tell its ingredient area from
// its output table. It has no rules of its own.
#include <functional>

#include "engine/core/Component.h"

class ColActionComponent : public eng::Component {
  public:
    // Each gets the other body's object; an unset action is skipped.
    std::function<void(eng::SceneObject&)> TriggerEnterEvent;
    std::function<void(eng::SceneObject&)> TriggerExitEvent;

  protected:
    void OnTriggerEnter2D(eng::SceneObject& other) override {
        if (TriggerEnterEvent) TriggerEnterEvent(other);
    }
    void OnTriggerExit2D(eng::SceneObject& other) override {
        if (TriggerExitEvent) TriggerExitEvent(other);
    }
    void OnDestroy() override {
        TriggerEnterEvent = nullptr;
        TriggerExitEvent = nullptr;
    }
};
