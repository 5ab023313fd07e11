#pragma once
// OwnedFloatingUI<T>: the one world-following element (bubble, label, ring) of one owner. Owners set
// themselves up again and again (a stage reload, a station reopening, a new order step); asking the screen
// system for a fresh element each time would leave the old ones piling up, inactive, under the holder.
// This keeps the owner's element through an eng::Ref, asks for it only once, and destroys it with the
// owner (a member of the owner's component goes with it). Per owner:
//
//     OwnedFloatingUI<UI_AmountBubble> amountUI;
//     amountUI.Request(uiSystem, [this](UI_AmountBubble* bubble) { bubble->Init(&anchor->GetTransform()); });
#include <functional>
#include <memory>

#include "Quilmar/UI/UISystem.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

template <class T>
class OwnedFloatingUI {
  public:
    OwnedFloatingUI() = default;
    OwnedFloatingUI(const OwnedFloatingUI&) = delete;
    OwnedFloatingUI& operator=(const OwnedFloatingUI&) = delete;
    ~OwnedFloatingUI() { Release(); }

    // Hands the owner's element to `onReady`: the one it has at once, else the one requested now. While a
    // request is on its way a later call only replaces the action that runs when it arrives.
    void Request(Quilmar::UISystem& ui, std::function<void(T*)> onReady) {
        if (T* element = Get()) {
            if (onReady) onReady(element);
            return;
        }
        state_->onReady = std::move(onReady);
        if (state_->pending) return;
        state_->pending = true;
        std::weak_ptr<State> weak = state_;
        ui.LoadFloatingUI<T>([weak](T* element) {
            std::shared_ptr<State> state = weak.lock();
            if (!state) {  // the owner went away while it was loading
                element->GetSceneObject().Destroy();
                return;
            }
            state->pending = false;
            state->element = element;
            if (auto onReady = std::move(state->onReady)) onReady(element);
        });
    }

    // The element while it exists (it may be inactive), else null.
    T* Get() const {
        T* element = state_->element.Get();
        return element && !element->GetSceneObject().IsDestroying() ? element : nullptr;
    }
    bool Pending() const { return state_->pending; }

    // Destroys the element, and one still on its way when it arrives.
    void Release() {
        if (T* element = Get()) element->GetSceneObject().Destroy();
        state_ = std::make_shared<State>();
    }

  private:
    struct State {
        eng::Ref<T> element;
        bool pending = false;
        std::function<void(T*)> onReady;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
