/*
 * Delivers a named call to the matching components of one object in two passes. The first collects
 * and checks the receivers, the second calls them, so a mismatched argument throws while nothing
 * has been called yet.
 */
#include "Game/Shell/ObjectMessage.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace {

// The kinds must match exactly, with no conversion: an int 3 sent to a method that takes Float
// does not fit, and an empty argument fits only None.
bool Fits(eng::MethodArgumentKind kind, const eng::MethodArgument& argument) {
    switch (kind) {
        case eng::MethodArgumentKind::None:
            return std::holds_alternative<std::monostate>(argument);
        case eng::MethodArgumentKind::Bool:
            return std::holds_alternative<bool>(argument);
        case eng::MethodArgumentKind::Int:
            return std::holds_alternative<int>(argument);
        case eng::MethodArgumentKind::Float:
            return std::holds_alternative<float>(argument);
        case eng::MethodArgumentKind::String:
            return std::holds_alternative<std::string>(argument);
    }
    return false;
}

}  // namespace

int ObjectMessage::Send(eng::SceneObject& object, std::string_view method,
                        const eng::MethodArgument& argument) {
    // Receivers are found first: a call may add or remove components of the object.
    std::vector<std::pair<eng::Ref<eng::Component>, const eng::ComponentMethod*>> receivers;
    for (const auto& component : object.Components()) {
        if (component->IsDestroying()) continue;
        const eng::ComponentMethod* m = eng::ComponentRegistry::FindMethod(*component, method);
        if (!m) continue;
        if (!Fits(m->argument, argument)) {
            throw std::invalid_argument(fmt::format("the message '{}' to '{}' takes {} argument", method,
                                                    object.Name(), eng::MethodArgumentKindName(m->argument)));
        }
        receivers.emplace_back(eng::Ref<eng::Component>(component.get()), m);
    }
    int received = 0;
    for (auto& [receiver, m] : receivers) {
        // An earlier call in this loop may have destroyed this receiver; it is then skipped and
        // not counted, so the result can be lower than the number collected.
        eng::Component* c = receiver.Get();
        if (!c || c->IsDestroying()) continue;
        m->call(*c, argument);
        ++received;
    }
    return received;
}
