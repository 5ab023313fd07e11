/*
 * Ties the animation classes to the names under which they are registered, and binds selected
 * component methods to names as well. Components go through ComponentRegistry, while controllers,
 * clip sets and rigs are registered as settings assets.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/AnimationClipSet.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/rig/Rig.h"
#include "engine/anim/rig/RigAnimation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SettingsAsset.h"

namespace eng::anim {

void RegisterAnimComponents() {
    ComponentRegistry::Register<Animator>("Animator")
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger);
    // The cast selects the Play that takes no arguments and returns bool.
    ComponentRegistry::Register<LegacyAnimation>("LegacyAnimation")
        .Method("Play", static_cast<bool (LegacyAnimation::*)()>(&LegacyAnimation::Play))
        .Method("Stop", &LegacyAnimation::Stop);
    ComponentRegistry::Register<RigAnimation>("RigAnimation").Method("SetSkin", &RigAnimation::SetSkin);
    RegisterSettings<AnimatorController>("AnimatorController");
    RegisterSettings<AnimationClipSet>("AnimationClips");
    RegisterSettings<Rig>("Rig");
}

}  // namespace eng::anim
