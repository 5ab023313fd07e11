/*
 * Translates animator state changes into calls on the UIBase that sits on the animator's own
 * object. The instance callbacks forward to the static functions, which hold no state and can
 * therefore be called without an animator.
 */
#include "Quilmar/UI/Base/UIBaseStateMachine.h"

#include "Quilmar/UI/Base/UIBase.h"
#include "engine/anim/Animator.h"

namespace Quilmar {

void UIBaseStateMachine::OnStateEnter(eng::anim::Animator& animator, std::string_view state, int /*layer*/) {
    EnterState(animator.GetSceneObject(), state);
}

void UIBaseStateMachine::OnStateExit(eng::anim::Animator& animator, std::string_view state, int /*layer*/) {
    ExitState(animator.GetSceneObject(), state);
}

void UIBaseStateMachine::EnterState(eng::SceneObject& animatorObject, std::string_view state) {
    UIBase* screen = animatorObject.GetComponent<UIBase>();
    if (!screen) return;
    if (state == kIdleState)
        screen->OnShowAfter();
    else if (state == kHideState && screen->IsHiding())
        screen->OnHideBefore();
}

// The "Init" exit needs no IsHiding test, but a "Hide" exit does: OnHideAfter deactivates the
// screen, so it may run only for a hide that Hide began.
void UIBaseStateMachine::ExitState(eng::SceneObject& animatorObject, std::string_view state) {
    UIBase* screen = animatorObject.GetComponent<UIBase>();
    if (!screen) return;
    if (state == kInitState)
        screen->OnShowBefore();
    else if (state == kHideState && screen->IsHiding())
        screen->OnHideAfter();
}

}  // namespace Quilmar
