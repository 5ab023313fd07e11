#pragma once
// ObjectMessage: a message to one scene object by method name: every component on it whose class
// registered a method of that name (eng::ComponentRegistry) receives the call; components without one
// ignore it, and an object with no receiver at all is no error. The stage flow pauses and resumes the
// advertising wrapper this way.
#include <string_view>

#include "engine/assets/ComponentMethod.h"

namespace eng {
class SceneObject;
}

class ObjectMessage {
  public:
    // Returns how many components received it. A receiver whose method takes another kind of argument
    // is an error in the sender: std::invalid_argument, thrown before any component is called.
    static int Send(eng::SceneObject& object, std::string_view method,
                    const eng::MethodArgument& argument = {});
};
