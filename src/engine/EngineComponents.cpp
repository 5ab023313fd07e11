/*
 * Calls each engine module's registration function in turn and registers nothing directly, so a
 * module's components become known only once its call stands in this list.
 */
#include "engine/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/devtools/DevtoolsComponents.h"
#include "engine/gfx/GfxComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/UIComponents.h"

namespace eng {

void RegisterEngineComponents() {
    // One line per engine module with components.
    physics::RegisterPhysicsComponents();
    gfx::RegisterGfxComponents();
    audio::RegisterAudioComponents();
    anim::RegisterAnimComponents();
    ui::RegisterUIComponents();
    devtools::RegisterDevtoolsComponents();
}

}  // namespace eng
