#pragma once
// NaviRegister: lends its object to the guidance as the marker of one step. When the object is first
// woken it registers under its type (unless a live marker holds the type already) and hides; the
// guidance shows it when its step comes. Destroying it forgets its own entry, never another's.
// Template fields:
//     {"type": "NaviRegister", "NaviType": "UpgradeStart"}
// The marker object must be active in its template, or it never wakes to register.
#include "Game/Systems/NaviSystem.h"
#include "engine/core/Component.h"

class NaviRegister : public eng::Component {
  public:
    NaviSystem::NaviType NaviType = NaviSystem::NaviType::End;

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;
    void OnDestroy() override;
};
