#include "Game/Systems/IStageWorld.h"

// The stage root does not carry its pools and facility components yet, so there is no world to reach.
IStageWorld* LoadedStageWorld() {
    return nullptr;
}
