#pragma once
// One HUD notice and the world object it points at; never saved.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class NoticeData {
  public:
    NoticeData(int32_t notiIdx, eng::Ref<eng::SceneObject> target) : NotiIdx(notiIdx), Target(target) {}

    int32_t NotiIdx = 0;  // NoticeComponent::NoticeType: None 0, Seaweed 1, Nap 2, Break 3
    eng::Ref<eng::SceneObject> Target;
};
