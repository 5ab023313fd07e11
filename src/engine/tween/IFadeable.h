#pragma once
// Anything a fade tween can drive: the UI toolkit's image, text and canvas group implement it.
// Implementers must also be eng::Component subclasses, so that a fade can hold them by Ref.
namespace eng::tween {

class IFadeable {
  public:
    virtual float GetAlpha() const = 0;  // 0..1
    virtual void SetAlpha(float alpha) = 0;

  protected:
    ~IFadeable() = default;
};

}  // namespace eng::tween
