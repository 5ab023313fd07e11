#pragma once
// OtterLayers: the otter roles as the world's trigger areas tell them, by object layer. The player's
// otter is on "Player", every hired worker on "CarryCasher".
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"

class OtterLayers {
  public:
    static bool IsPlayer(const eng::SceneObject& object) {
        return object.Layer() == eng::Layers::NameToLayer("Player");
    }
    static bool IsWorker(const eng::SceneObject& object) {
        return object.Layer() == eng::Layers::NameToLayer("CarryCasher");
    }
    // The areas of fish rooms, racks and the trash can react only to these two layers.
    static bool IsOtter(const eng::SceneObject& object) { return IsPlayer(object) || IsWorker(object); }
};
