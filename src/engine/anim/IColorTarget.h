#pragma once
// Anything whose colour an animation clip can key: the UI toolkit's Image and Text and the world's
// SpriteRenderer implement it (besides being Components). Alpha keys use tween::IFadeable when the target
// has one (a canvas group fades its whole subtree) and this interface's alpha otherwise.
#include "engine/core/Vec.h"

namespace eng::anim {

class IColorTarget {
  public:
    virtual Color GetColor() const = 0;  // straight alpha, 0..1 per channel
    virtual void SetColor(Color color) = 0;

  protected:
    ~IColorTarget() = default;
};

}  // namespace eng::anim
