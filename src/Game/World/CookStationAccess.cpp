#include "Game/World/CookStationAccess.h"

#include "Game/World/CookedComponent.h"
#include "Game/World/RackComponent.h"
#include "engine/core/SceneObject.h"

// Transport workers take station jobs only through these operations.
static_assert(TransportCookStation<CookedComponent>);

const CookStationAccess* GameCookStations() {
    static const CookStationAccessOf<CookedComponent> access;
    return &access;
}
