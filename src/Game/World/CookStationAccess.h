#pragma once
// CookStationAccess: what a transport worker reads of a cooking station: the dishes waiting on its
// output table, the rack its dish goes to, where to stand to take dishes and to drop ingredients, and
// whether the slot of an ingredient is full. The worker reaches stations only through it, so its station
// jobs are written once against the station's own operations (GetCookTableComponent, GetTargetCookedRack,
// GetCarryCasherWaitTr, IsMaterialMaxCheck; on the table GetCasherTr, FoodCompleteGetCount).
#include <concepts>
#include <cstdint>
#include <optional>

#include "Game/World/FacilityComponent.h"
#include "engine/core/Ref.h"

class RackComponent;
namespace eng {
class SceneObject;
}

// One station as the worker sees it, valid for the current call.
struct CookStationView {
    int32_t dishCount = 0;                       // dishes waiting on the output table
    RackComponent* dishRack = nullptr;           // the display rack of the station's dish
    eng::SceneObject* dishPickup = nullptr;      // where workers stand to take dishes
    eng::SceneObject* ingredientDrop = nullptr;  // where workers stand to drop ingredients
};

class CookStationAccess {
  public:
    virtual ~CookStationAccess() = default;
    // `facility` as a station; none when it is not one.
    virtual std::optional<CookStationView> Read(FacilityComponent& facility) const = 0;
    // Whether the station has a slot for `fishidx` and that slot is full (false: no such station or slot).
    virtual bool IsMaterialMaxCheck(FacilityComponent& facility, int32_t fishidx) const = 0;
};

namespace cook_station_detail {

// A plain pointer or an eng::Ref, as a plain pointer.
template <class P>
auto* ObjectOf(P* p) {
    return p;
}
template <class T>
T* ObjectOf(const eng::Ref<T>& p) {
    return p.Get();
}
// A count, or a container's size.
template <class C>
int32_t CountOf(const C& c) {
    if constexpr (std::integral<C>)
        return static_cast<int32_t>(c);
    else if constexpr (requires { c.size(); })
        return static_cast<int32_t>(c.size());
    else
        return static_cast<int32_t>(c.Count());
}

}  // namespace cook_station_detail

// A station class with the operations a transport worker uses.
template <class Station>
concept TransportCookStation = std::derived_from<Station, FacilityComponent> &&
    requires(Station& s, int32_t fishidx) {
    { s.IsMaterialMaxCheck(fishidx) } -> std::convertible_to<bool>;
    { cook_station_detail::ObjectOf(s.GetTargetCookedRack()) } -> std::convertible_to<RackComponent*>;
    { cook_station_detail::ObjectOf(s.GetCarryCasherWaitTr()) } -> std::convertible_to<eng::SceneObject*>;
    {
        cook_station_detail::ObjectOf(cook_station_detail::ObjectOf(s.GetCookTableComponent())->GetCasherTr())
        } -> std::convertible_to<eng::SceneObject*>;
    cook_station_detail::CountOf(
        cook_station_detail::ObjectOf(s.GetCookTableComponent())->FoodCompleteGetCount());
};

template <TransportCookStation Station>
class CookStationAccessOf final : public CookStationAccess {
  public:
    std::optional<CookStationView> Read(FacilityComponent& facility) const override {
        using namespace cook_station_detail;
        auto* station = dynamic_cast<Station*>(&facility);
        if (!station) return std::nullopt;
        CookStationView view;
        view.dishRack = ObjectOf(station->GetTargetCookedRack());
        view.ingredientDrop = ObjectOf(station->GetCarryCasherWaitTr());
        if (auto* table = ObjectOf(station->GetCookTableComponent())) {
            view.dishCount = CountOf(table->FoodCompleteGetCount());
            view.dishPickup = ObjectOf(table->GetCasherTr());
        }
        return view;
    }
    bool IsMaterialMaxCheck(FacilityComponent& facility, int32_t fishidx) const override {
        auto* station = dynamic_cast<Station*>(&facility);
        return station && station->IsMaterialMaxCheck(fishidx);
    }
};

// The game's cooking stations (CookedComponent). Callers still allow null: a worker given no access (a
// test's choice) takes no station job.
const CookStationAccess* GameCookStations();
