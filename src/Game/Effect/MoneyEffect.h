#pragma once
// MoneyEffect: the coin that flies from the player's otter to an unlock spot for each payment.
#include <functional>
#include "Game/Effect/Effect.h"
#include "Game/Effect/EffectPathAttribute.h"

class MoneyEffect : public Effect {
  public:
    static constexpr EffectPathAttribute EffectPath{"Effect/MoneyEffect", false, false};
    static constexpr float kFlightSeconds = 0.5f;

    // Flies to the target's current world position over kFlightSeconds (linear), then runs endaction.
    // A new Init replaces a flight under way, whose endaction then never runs.
    void Init(eng::SceneObject* target, std::function<void()> endaction = {});

  protected:
    // A coin returned in mid-flight must not keep flying (nor run its old endaction) once reused.
    void OnDisable() override;
};
