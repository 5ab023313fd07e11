/*
 * Keeps a flag and the saved seconds in step: starting sets both, each tick lowers the seconds
 * while the flag is on, and reaching 0 switches the flag off.
 */
#include "Game/Systems/BoostSystem.h"

#include <algorithm>

#include "Game/Data/UserDataSystem.h"
#include "Game/Systems/DefineValues.h"
#include "Quilmar/Table/Define/Define.h"
#include "Quilmar/Table/Tables.h"

IUserDataMode* BoostSystem::CurrentMode() {
    UserDataSystem* data = UserDataSystem::Instance();
    return data ? data->CurMode() : nullptr;
}

void BoostSystem::Create() {
    Create(Quilmar::Tables::Find<Quilmar::Define>());
}

void BoostSystem::Create(const Quilmar::Define* table) {
    DefineValues::Read(table, "BoostSystem", "boost_time", boost_time);
    IUserDataMode* mode = CurrentMode();
    IsBoostOnProperty.SetValue(mode && mode->GetBoostTime().Value() > 0);
}

void BoostSystem::AddBoosTime() {
    IsBoostOnProperty.SetValue(true);
    if (IUserDataMode* mode = CurrentMode()) mode->SetBoostTime(boost_time);
}

void BoostSystem::BoostOff() {
    if (IUserDataMode* mode = CurrentMode()) mode->SetBoostTime(0);
    IsBoostOnProperty.SetValue(false);
}

void BoostSystem::UpdateOneSecond() {
    if (!IsBoostOnProperty.Value()) return;
    IUserDataMode* mode = CurrentMode();
    // Without a data set the flag stays as it is and no second is used up.
    if (!mode) return;
    // With 2 saved seconds `left` is 1 and the boost goes on; with 1 it is 0, and BoostOff runs in
    // this same tick.
    const int32_t left = mode->GetBoostTime().Value() - 1;
    mode->SetBoostTime(std::max(left, 0));  // the saved seconds are never below 0
    if (left <= 0) BoostOff();
}
