#pragma once
// Quilmar::UIBaseStateMachine: the state behaviour on the states of every screen's animator. It turns the
// animator's state changes into the screen's show and hide steps:
//     leaving "Init" -> OnShowBefore    entering "Idle" -> OnShowAfter
//     entering "Hide" -> OnHideBefore   leaving "Hide" -> OnHideAfter
// Other states, and an animator whose object has no Quilmar::UIBase, are ignored. The hide notices only
// count while the screen is hiding, so an animator that leaves "Hide" because the screen was opened
// again does not close it a second time.
#include <string_view>
#include "engine/anim/StateMachineBehaviour.h"

namespace eng {
class SceneObject;
}

namespace Quilmar {

class UIBaseStateMachine : public eng::anim::StateMachineBehaviour {
  public:
    static constexpr std::string_view kInitState = "Init";
    static constexpr std::string_view kIdleState = "Idle";
    static constexpr std::string_view kHideState = "Hide";

    void OnStateEnter(eng::anim::Animator& animator, std::string_view state, int layer) override;
    void OnStateExit(eng::anim::Animator& animator, std::string_view state, int layer) override;

    // The rules above for the screen on `animatorObject` (also for code that drives a screen by hand).
    static void EnterState(eng::SceneObject& animatorObject, std::string_view state);
    static void ExitState(eng::SceneObject& animatorObject, std::string_view state);
};

}  // namespace Quilmar
