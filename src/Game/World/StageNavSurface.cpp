/*
 * Registers the surface that woke last, so that other code reaches its mesh without a scene
 * search.
 */
#include "Game/World/StageNavSurface.h"

#include "engine/core/Ref.h"

namespace {
eng::Ref<StageNavSurface> current;
}

void StageNavSurface::Awake() {
    current = this;
}

void StageNavSurface::OnDestroy() {
    // A newer surface may already have registered; its entry must stay.
    if (current.Get() == this) current.Reset();
}

const eng::nav::NavMesh* StageNavMesh() {
    StageNavSurface* surface = current.Get();
    return surface && !surface->IsDestroying() ? &surface->Mesh() : nullptr;
}
