/*
 * Keeps a table from behaviour names to factory functions, from which new instances are made by
 * name.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <map>

namespace eng::anim {

namespace {
// Built on first use, so registering during static initialisation works. The transparent
// comparison allows string_view lookups.
std::map<std::string, StateBehaviourRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, StateBehaviourRegistry::Factory, std::less<>> f;
    return f;
}
}  // namespace

void StateBehaviourRegistry::Add(std::string_view name, Factory factory) {
    Factories()[std::string(name)] = factory;
}

std::unique_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(std::string_view name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}

bool StateBehaviourRegistry::Contains(std::string_view name) {
    return Factories().contains(name);
}

}  // namespace eng::anim
