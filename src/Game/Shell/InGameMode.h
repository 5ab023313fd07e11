#pragma once
// InGameMode: the base of the game scene's mode object. When the scene is built (before its load
// completes) the mode measures its camera, registers with InGameSystem and loads. A scene built without
// a game root (started on its own) loads the root instead, whose start-up loads the scene again.
//
// Virtual operations in slot order: Load, UnLoad, SetCameraBoundMinY (the interface's), the per-frame
// step, LoadUI, UnLoadUI.
#include "Game/Shell/IInGameMode.h"
#include "Game/Shell/PanAndZoom.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Camera.h"

class InGameMode : public eng::Component, public IInGameMode {
  public:
    // ---- template fields ----
    // The scene's camera controller (on the object that carries the camera).
    eng::Ref<PanAndZoom> ingameCamera;

    // ---- set when the mode object is created ----
    float CamPixelWidth = 0.f;  // camera view in logical screen px
    float CamPixelHeight = 0.f;
    float CameraBoundMinY = 0.f;  // world units; stored only

    // ---- virtual operations, in slot order ----
    void Load() override { LoadUI(); }
    void UnLoad() override { UnLoadUI(); }
    void SetCameraBoundMinY(float value) override { CameraBoundMinY = value; }

  protected:
    void Update() override {}

  public:
    virtual void LoadUI() {}
    virtual void UnLoadUI() {}

    PanAndZoom* IngameCamera() const { return ingameCamera.Get(); }
    // The controller's camera, or null.
    eng::gfx::Camera* MainCamera() const;

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;
};
