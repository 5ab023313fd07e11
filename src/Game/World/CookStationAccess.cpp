#include "Game/World/CookStationAccess.h"

#include "Game/World/CookedComponent.h"
#include "Game/World/RackComponent.h"
#include "engine/core/SceneObject.h"

namespace {

template <class Station>
const CookStationAccess* AccessFor() {
    if constexpr (TransportCookStation<Station>) {
        static const CookStationAccessOf<Station> access;
        return &access;
    } else {
        // Integrator: the station class does not have the operations of TransportCookStation yet (or has
        // them under other names or types): until it does, transport workers take no station jobs.
        return nullptr;
    }
}

}  // namespace

const CookStationAccess* GameCookStations() {
    return AccessFor<CookedComponent>();
}
