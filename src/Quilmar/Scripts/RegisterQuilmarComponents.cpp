/*
 * Ties the type names written in assets to C++ classes, and method names such as "Hide" to member
 * functions. Three registries are filled: components, animator state behaviours and settings
 * assets. The strings must match the asset data, so a renamed class keeps its old string unless
 * the assets change too.
 */
#include "Quilmar/Scripts/RegisterQuilmarComponents.h"

#include "Quilmar/Scripts/SoundPlayer.h"
#include "Quilmar/UI/Base/HudCurrencyTop.h"
#include "Quilmar/UI/Base/UIBase.h"
#include "Quilmar/UI/Base/UIBaseStateMachine.h"
#include "Quilmar/UI/Base/WorldUI/ArrowNaviUI.h"
#include "Quilmar/UI/Base/WorldUI/CooltimeProgress.h"
#include "Quilmar/UI/Base/WorldUI/InGameFloatingUI.h"
#include "Quilmar/UI/Base/WorldUI/NewFacilityUI.h"
#include "Quilmar/UI/Base/WorldUI/VehicleBubbleUI.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SettingsAsset.h"

namespace Quilmar {

void RegisterQuilmarComponents() {
    using eng::ComponentRegistry;
    // "Hide" is the close button's and the screens' own buttons' target in templates.
    ComponentRegistry::Register<UIBase>("UIBase").Method("Hide", &UIBase::Hide);
    ComponentRegistry::Register<HudCurrencyTop>("HudCurrencyTop");
    ComponentRegistry::Register<InGameFloatingUI>("InGameFloatingUI");
    ComponentRegistry::Register<ArrowNaviUI>("ArrowNaviUI");
    ComponentRegistry::Register<CooltimeProgress>("CooltimeProgress")
        .Method("SetValue", &CooltimeProgress::SetValue);
    ComponentRegistry::Register<NewFacilityUI>("NewFacilityUI");
    ComponentRegistry::Register<VehicleBubbleUI>("VehicleBubbleUI");
    // State behaviours have a registry of their own, apart from the components.
    eng::anim::StateBehaviourRegistry::Register<UIBaseStateMachine>("UIBaseStateMachine");
    // RegisterQuilmarSettings does not list SoundPlayer, so this line is its only registration
    // here.
    eng::RegisterSettings<SoundPlayer>("SoundPlayer");
}

}  // namespace Quilmar
