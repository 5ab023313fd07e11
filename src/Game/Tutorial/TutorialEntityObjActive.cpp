/*
 * Picks one object, switches it and finishes inside StartEntity, so the map can go on to the next
 * step in the same frame.
 */
#include "Game/Tutorial/TutorialEntityObjActive.h"

#include "Game/Shell/GameRoot.h"
#include "Game/Tutorial/TutorialRegister.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "Game/UI/HUD/HUDTotal.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

void ShowHudButton(eng::Transform* button) {
    if (button) button->GetSceneObject().SetActive(true);
}

}  // namespace

void TutorialEntityObjActive::StartEntity() {
    TutorialEntity::StartEntity();
    GameRoot* root = GameRoot::GetInstance();
    eng::SceneObject* object = target.Get();
    if (id != TutorialIdent::None) {
        TutorialRegister* reg = root ? root->TutorialSystem().GetRegister(id) : nullptr;
        // A set id replaces the template's target completely: when the register is missing, the
        // object becomes null and target is not used as a fallback.
        object = reg ? reg->Target.Get() : nullptr;
        if (!reg)
            eng::Log::Warning("TutorialEntityObjActive: no register for ident " +
                              std::to_string(static_cast<int32_t>(id)) + "; step passed over");
    }
    if (object) object->SetActive(active);
    // Does not depend on the register having been found; only the game root and the HUD are
    // needed.
    if (id == TutorialIdent::NextStageBtn && root) {
        if (HUDTotal* hud = root->UISystem().GetUI<HUDTotal>()) {
            ShowHudButton(hud->GetNextStageBtn());
            ShowHudButton(hud->GetBoostBtn());
        }
    }
    // Comes last, so an object that is also in activeList ends up hidden unless IgnoreDeactiveList
    // holds it too.
    Done();
}

void TutorialEntityObjActive::Serialize(eng::Fields& fields) {
    SerializeEntity(fields);
    fields.Field("id", id, kTutorialIdentNames);
    fields.Field("active", active);
    fields.Field("target", target);
}
