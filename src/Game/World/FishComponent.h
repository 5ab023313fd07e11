#pragma once
// FishComponent: one item (a fish or a dish) that rides on a holder (an otter's carried stack, a bucket,
// a rack) at a stack position. Here only what the otters' carried stack needs: the item's kind and the
// hand-over onto a holder; the item's pooling and its flight arc come with the items.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class FishComponent : public eng::Component {
  public:
    int32_t FishIdx = 0;  // the item's kind (its facility index)

    // Moves onto `holder` at `height` above it and rides on it; `onLanded` runs once it sits there.
    // For now the item lands at once; `time` is the length of the flight the items will play.
    void FishInBucketAction(eng::Transform* holder, float time, float height,
                            std::function<void()> onLanded = {}) {
        (void)time;
        if (!holder) return;
        eng::Transform& t = GetTransform();
        t.SetParent(holder);
        t.SetLocalPosition({0.f, height, 0.f});
        if (onLanded) onLanded();
    }
    // Hands the item back (pooled items go back to their pool once the items exist).
    void ClearObj() { GetSceneObject().SetActive(false); }
};
