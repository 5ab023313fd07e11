#pragma once
// ToggleController: a sliding on/off switch (the options popup's sound switches). Template fields:
//     {"type": "ToggleController", "isOn": true, "onColorBg": "#5CC45A", "offColorBg": "#C8B9A6",
//      "toggleBgImage": "Track", "toggle": "Track", "toggleBtn": "Track", "handle": "Track/Knob",
//      "handleOffset": 6, "onIcon": ["Track/On"], "offIcon": ["Track/Off"], "speed": 6,
//      "direction": "rightOn"}
// On creation the knob's two stops are measured: ±(switch width / 2 - knob width / 2 - handleOffset),
// the on stop on the right for rightOn and on the left for leftOn. At start the switch shows isOn at
// once. A tap slides the knob over 1 / speed seconds, blending the background colour and fading the
// icons; at the end isOn flips and clickAction hears the new state. A tap during a slide is ignored; a
// slide cut off by the switch's deactivation ends at once.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"

namespace eng::ui {
class Button;
class Image;
class RectTransform;
}  // namespace eng::ui

class ToggleController : public eng::Component {
  public:
    enum class dir : int32_t { leftOn = 0, rightOn = 1 };
    static constexpr std::array<eng::EnumName<dir>, 2> dirNames{
        {{"leftOn", dir::leftOn}, {"rightOn", dir::rightOn}}};

    bool isOn = false;
    eng::Color onColorBg = eng::Color::White();
    eng::Color offColorBg = eng::Color::White();
    eng::Ref<eng::ui::Image> toggleBgImage;
    eng::Ref<eng::ui::RectTransform> toggle;  // the switch's rectangle
    eng::Ref<eng::ui::Button> toggleBtn;
    eng::Ref<eng::ui::RectTransform> handle;  // the sliding knob
    float handleOffset = 0.f;                 // canvas units between the knob and the switch's ends
    std::vector<eng::Ref<eng::SceneObject>> onIcon;
    std::vector<eng::Ref<eng::SceneObject>> offIcon;
    float speed = 5.f;  // slides per second (1 / the slide's seconds)
    dir direction = dir::rightOn;
    std::function<void(bool)> clickAction;  // code: the new state, once a slide has ended

    // The button's action: starts a slide toward the other state.
    void StartSwitch();
    bool IsSwitching() const { return switching; }
    // Shows isOn at once: background colour, knob stop and icons.
    void ShowState();

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    // Ends the running slide: isOn flips, the new state shows and clickAction hears it.
    void FinishSwitch();
    // Knob, colour and icons at `t` of the way from the current state (0) to the other one (1); both
    // icon sets show while sliding.
    void ShowBlend(float t);
    // The knob and the background colour only.
    void PlaceKnob(float t);
    float StopOf(bool on) const { return on ? onX : offX; }

    // How far the running slides have gone, 0..1. One value for every switch of the game.
    static inline float switchProgress = 0.f;

    float onX = 0.f;   // knob's x at the on stop, canvas units from the switch's centre
    float offX = 0.f;  // and at the off stop
    bool switching = false;
};
