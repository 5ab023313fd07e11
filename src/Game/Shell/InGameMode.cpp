/*
 * Registers the scene's mode with the root's InGameSystem and then loads it, or requests a root
 * and stops there when none exists.
 */
#include "Game/Shell/InGameMode.h"

#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/PanAndZoom.h"
#include "engine/assets/Fields.h"
#include "engine/gfx/Camera.h"

void InGameMode::Awake() {
    const eng::Vec2 view = eng::gfx::Camera::ScreenSize();
    CamPixelWidth = view.x;
    CamPixelHeight = view.y;
    if (!GameRoot::IsInit()) {
        GameRoot::Load();
        return;
    }
    // World-following elements are drawn through the main camera, which is this mode's camera.
    GameRoot::GetInstance()->InGameSystem().RegisteInGame(this);
    // Runs after registration, so an override's screens already find this mode as CurInGame.
    Load();
}

eng::gfx::Camera* InGameMode::MainCamera() const {
    PanAndZoom* controller = ingameCamera.Get();
    return controller ? controller->cam.Get() : nullptr;
}

void InGameMode::Serialize(eng::Fields& fields) {
    fields.Field("ingameCamera", ingameCamera);
}
