/*
 * Answers input queries from the current InputSystem, with empty results when there is none.
 * Touches and wheel come from the tracker's fixed-step or frame view, chosen by
 * Time::InFixedStep(); mouse position and keys are the same in both.
 */
#include "engine/input/Input.h"

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace eng::input {

namespace {
std::span<const Touch> Touches() {
    const InputSystem* system = InputSystem::Current();
    if (!system) return {};
    return Time::InFixedStep() ? system->Tracker().FixedTouches() : system->Tracker().FrameTouches();
}
}  // namespace

int Input::TouchCount() {
    return static_cast<int>(Touches().size());
}

Touch Input::GetTouch(int index) {
    auto touches = Touches();
    // Out of range gives a default Touch, which reads as finger 0 in phase Began, so check against
    // TouchCount() and not the result.
    if (index < 0 || static_cast<size_t>(index) >= touches.size()) return {};
    return touches[static_cast<size_t>(index)];
}

std::optional<Touch> Input::FindTouch(int fingerId) {
    // The fixed-step view may briefly hold an ending and a new touch under one id; the older comes
    // first and is returned.
    for (const Touch& t : Touches())
        if (t.fingerId == fingerId) return t;
    return std::nullopt;
}

Vec2 Input::MouseWheel() {
    const InputSystem* system = InputSystem::Current();
    if (!system) return {};
    return Time::InFixedStep() ? system->Tracker().FixedWheel() : system->Tracker().FrameWheel();
}

Vec2 Input::MousePosition() {
    const InputSystem* system = InputSystem::Current();
    return system ? system->MousePosition() : Vec2{};
}

bool Input::MousePresent() {
    const InputSystem* system = InputSystem::Current();
    return system && system->MousePresent();
}

bool Input::KeyPressed(SDL_Scancode key) {
    const InputSystem* system = InputSystem::Current();
    return system && system->KeyPressed(key);
}

std::optional<Input::Pinch> Input::GetPinch() {
    auto touches = Touches();
    if (touches.size() != 2) return std::nullopt;
    const Touch& a = touches[0];
    const Touch& b = touches[1];
    for (const Touch* t : {&a, &b})
        if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled) return std::nullopt;
    Pinch p;
    p.distance = Vec2::Distance(a.position, b.position);
    // Taking off each delta gives the earlier positions: fingers now at x 100 and 300 that moved
    // by -10 and +10 were at 110 and 290, so the distance went from 180 to 200.
    p.previousDistance = Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    p.center = (a.position + b.position) * 0.5f;
    return p;
}

}  // namespace eng::input
