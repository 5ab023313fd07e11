/*
 * Turns driver finger numbers into source ids and queues their events on the InputSystem,
 * remembering each finger's last position so that it can be lifted without naming one.
 */
#include "engine/input/InputDriver.h"

#include "engine/input/InputSystem.h"

namespace eng::input {

namespace {
// Far from SDL's finger ids and the mouse's.
int64_t DriverSource(int finger) {
    return (int64_t{1} << 62) + finger;
}
}  // namespace

void InputDriver::Begin(int finger, Vec2 screen) {
    last_[finger] = screen;
    input_.Inject({PointerEvent::Kind::Down, DriverSource(finger), screen});
}

void InputDriver::MoveTo(int finger, Vec2 screen) {
    last_[finger] = screen;
    input_.Inject({PointerEvent::Kind::Move, DriverSource(finger), screen});
}

void InputDriver::End(int finger) {
    End(finger, last_[finger]);
}

void InputDriver::End(int finger, Vec2 screen) {
    input_.Inject({PointerEvent::Kind::Up, DriverSource(finger), screen});
}

void InputDriver::Cancel(int finger) {
    // The tracker does not read a cancel's position; the touch ends where it last was.
    input_.Inject({PointerEvent::Kind::Cancel, DriverSource(finger), {}});
}

void InputDriver::Wheel(float dy, float dx) {
    input_.InjectWheel({dx, dy});
}

}  // namespace eng::input
