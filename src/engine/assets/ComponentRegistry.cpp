/*
 * Keeps one process-wide table of component classes that can be searched by name, by C++ type or
 * in registration order. Add files a new class under all three at once; FindOn and FindMethod
 * combine those lookups with IsInstance tests to work on live components. Entries are never
 * removed, so a ComponentType pointer stays good once handed out. Nothing here locks, so
 * registration must not overlap with lookups on other threads.
 */
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace eng {

namespace {

// types owns the entries; the maps and inOrder only point into it.
struct RegistryState {
    std::deque<ComponentType> types;  // deque: ComponentType addresses are stable
    std::map<std::string, ComponentType*, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
    std::vector<ComponentType*> inOrder;  // registered ones only, in registration order
};

// Built on the first call, so the table exists whichever module registers first.
RegistryState& R() {
    static RegistryState r;
    return r;
}

}  // namespace

std::string_view MethodArgumentKindName(MethodArgumentKind kind) {
    switch (kind) {
        case MethodArgumentKind::None:
            return "no";
        case MethodArgumentKind::Bool:
            return "a bool";
        case MethodArgumentKind::Int:
            return "an int";
        case MethodArgumentKind::Float:
            return "a float";
        case MethodArgumentKind::String:
            return "a string";
    }
    return "?";
}

const ComponentMethod* ComponentType::FindMethod(std::string_view name) const {
    for (const ComponentMethod& m : methods_)
        if (m.name == name) return &m;
    return nullptr;
}

void ComponentType::SetMethod(ComponentMethod method) {
    for (ComponentMethod& m : methods_) {
        if (m.name == method.name) {
            m = std::move(method);  // in place: existing bindings see the new one
            return;
        }
    }
    methods_.push_back(std::move(method));
}

ComponentType& ComponentRegistry::Add(std::string_view name, std::type_index type,
                                      Component* (*add)(SceneObject&), bool (*isInstance)(const Component&)) {
    auto& r = R();
    auto byName = r.byName.find(name);
    auto byType = r.byType.find(type);
    // The same class under the same name gets its existing entry back, so Method calls chained on
    // it update the real methods.
    if (byName != r.byName.end() && byName->second->Type() == type) return *byName->second;
    // Either clash is refused: a taken name, or a class already known under another name. With
    // Button registered as "Button", registering it again as "Btn" ends here. If both apply, the
    // message reports the name.
    if (byName != r.byName.end() || byType != r.byType.end()) {
        // byType is dereferenced only when the name is free, and in that case it must be the
        // lookup that matched.
        Log::Errorf("component type '{}' not registered: {}", name,
                    byName != r.byName.end() ? "the name belongs to another class"
                                             : "the class is registered as '" + byType->second->Name() + "'");
        // A detached entry keeps the caller's builder chain working without touching the real one.
        r.types.push_back(ComponentType(std::string(name), type, add, isInstance));
        // Neither map nor inOrder points at this entry, so methods added to it are not found by
        // any lookup.
        return r.types.back();
    }
    r.types.push_back(ComponentType(std::string(name), type, add, isInstance));
    ComponentType* t = &r.types.back();
    r.byName.emplace(t->Name(), t);
    r.byType.emplace(type, t);
    r.inOrder.push_back(t);
    return *t;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& r = R();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    auto& r = R();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::string ComponentRegistry::NameOf(std::type_index type) {
    const ComponentType* t = Find(type);
    return t ? t->Name() : "an unregistered component class";
}

Component* ComponentRegistry::FindOn(const SceneObject& object, std::string_view typeName) {
    const ComponentType* t = Find(typeName);
    if (!t) return nullptr;
    for (auto& c : object.Components())
        if (!c->IsDestroying() && t->IsInstance(*c)) return c.get();
    return nullptr;
}

const ComponentMethod* ComponentRegistry::FindMethod(const Component& component, std::string_view method) {
    // typeid gives the object's actual class, so a method registered on a subclass hides one of
    // the same name on its base.
    if (const ComponentType* own = Find(typeid(component)))
        if (const ComponentMethod* m = own->FindMethod(method)) return m;
    // The fallback goes by registration order, not by closeness in the hierarchy: if a base and a
    // class between it and the component both offer "Press", the one registered first wins.
    for (const ComponentType* type : R().inOrder)
        if (type->IsInstance(component))
            if (const ComponentMethod* m = type->FindMethod(method)) return m;
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, type] : R().byName) names.push_back(name);
    return names;
}

}  // namespace eng
