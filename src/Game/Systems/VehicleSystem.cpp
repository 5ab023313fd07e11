#include "Game/Systems/VehicleSystem.h"

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/ContentsOpenSystem.h"
#include "Game/Systems/DefineValues.h"
#include "Game/Systems/IStageWorld.h"
#include "Quilmar/Table/Define/Define.h"
#include "Quilmar/Table/Tables.h"
#include "engine/core/Log.h"

namespace {
constexpr int32_t kAdVehicleIdx = 1;  // the vehicle index a ride gives (Quilmar::VehicleInfo row 1)
}

VehicleSystem::VehicleSystem() {
    // The ride ends when its time runs out, in the same notification.
    AdVehiceTimeProperty
        .Subscribe(
            [this](int32_t seconds) {
                if (seconds <= 0 && IsAdEquipVehicle) AdVehicleActive(false);
            },
            true)
        .AddTo(disposables);
}

IUserDataMode* VehicleSystem::CurrentMode() {
    UserDataSystem* data = UserDataSystem::Instance();
    return data ? data->CurMode() : nullptr;
}

void VehicleSystem::Create() {
    Create(Quilmar::Tables::Find<Quilmar::Define>());
}

void VehicleSystem::Create(const Quilmar::Define* table) {
    DefineValues::Read(table, "VehicleSystem", "ad_ride_time", ad_ride_time);
    DefineValues::Read(table, "VehicleSystem", "ride_cash_value", ride_cash_value);
    DefineValues::Read(table, "VehicleSystem", "ad_vehicle_time", ad_vehicle_time);
    DefineValues::Read(table, "VehicleSystem", "ad_vehicle_show_time", ad_vehicle_show_time);
    AdVehiceTimeProperty.SetValue(0);
    AdVehicleShowTime = 0;
}

void VehicleSystem::OneSecondUpdate() {
    GameRoot* root = GameRoot::GetInstance();
    const bool unlocked =
        root && root->ContentsOpenSystem().ContentsOpenCheck(ContentsOpenSystem::ContentsOpenType::AdVehicle);
    OneSecondUpdate(unlocked, LoadedStageWorld());
}

void VehicleSystem::OneSecondUpdate(bool adVehicleUnlocked, IStageWorld* world) {
    if (!adVehicleUnlocked) return;
    if (IsAdEquipVehicle) {
        if (AdVehiceTimeProperty.Value() > 0) {
            // Reaching 0 ends the ride inside this call; the tick then counts toward the next vehicle.
            AdVehiceTimeProperty.SetValue(AdVehiceTimeProperty.Value() - 1);
            IsShowAdVehicle = false;
        }
        if (IsAdEquipVehicle) return;
    }
    if (IsShowAdVehicle) {
        if (world) world->AdVehicleStaySecond();
        return;
    }
    if (!world || AdVehicleShowTime >= ad_vehicle_show_time) return;
    ++AdVehicleShowTime;
    if (AdVehicleShowTime < ad_vehicle_show_time) return;
    AdVehicleShowTime = 0;
    if (ad_vehicle_time <= 0) return;  // a stay of no length: nothing to show
    // Set before the stage is asked: a stage that cannot show it clears the flag again.
    IsShowAdVehicle = true;
    world->ActiveOnAdVehicle();
}

void VehicleSystem::AdVehicleActive(bool isactive) {
    if (isactive && ad_ride_time <= 0) {
        eng::Log::Warningf("VehicleSystem: a ride of {} s ends at once", ad_ride_time);
        isactive = false;
    }
    IsAdEquipVehicle = isactive;
    AdVehiceTimeProperty.SetValue(isactive ? ad_ride_time : 0);
    if (IUserDataMode* mode = CurrentMode())
        mode->GetPlayerData().VehiclePropertyIdx.SetValue(isactive ? kAdVehicleIdx : 0);
}

void VehicleSystem::AdVehicleGone() {
    IsShowAdVehicle = false;
    AdVehicleShowTime = 0;
}
