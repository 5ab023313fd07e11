/*
 * Hands its object to the game root's NaviSystem on waking and withdraws it on destruction, or
 * just hides the object on waking when no root exists.
 */
#include "Game/Systems/NaviRegister.h"

#include "Game/Shell/GameRoot.h"

void NaviRegister::Awake() {
    if (GameRoot* root = GameRoot::GetInstance())
        root->NaviSystem().RegisterNaviArrow(NaviType, &GetSceneObject());
    else
        GetSceneObject().SetActive(false);
}

void NaviRegister::OnDestroy() {
    if (GameRoot* root = GameRoot::GetInstance())
        root->NaviSystem().UnregisterNaviArrow(NaviType, &GetSceneObject());
}

void NaviRegister::Serialize(eng::Fields& fields) {
    eng::Component::Serialize(fields);
    fields.Field("NaviType", NaviType, NaviSystem::NaviTypeNames);
}
