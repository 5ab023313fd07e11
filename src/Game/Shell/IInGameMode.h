#pragma once
// The interface of a game mode: the scene's mode object loads its screens and stage and unloads them.
class IInGameMode {
  public:
    virtual ~IInGameMode() = default;
    virtual void Load() = 0;
    virtual void UnLoad() = 0;
    // A lower vertical bound for the camera controller (world units); nothing in the game reads it.
    virtual void SetCameraBoundMinY(float value) = 0;
};
