#pragma once
// Component classes by type name, for templates ({"type": "Button", ...}) and event wiring.
//
// Registration rule: every module registers its component classes in one plain function that start-up
// calls explicitly (the engine's own in eng::RegisterEngineComponents, a game module's in its
// RegisterXComponents()):
//     void RegisterUIComponents() {
//         eng::ComponentRegistry::Register<Button>("Button").Method("Press", &Button::Press);
//     }
// Never from a static initialiser: the engine and game are static libraries, and the linker drops an
// object file that nothing references, registrar and all. Registering the same class under the same
// name again is harmless (tests do it per test); a name already taken by another class is an error.
#include <deque>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>
#include "engine/assets/ComponentMethod.h"
#include "engine/core/SceneObject.h"

namespace eng {

class Component;
class SceneObject;

class ComponentType {
  public:
    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    // Adds a default-constructed component of this class to `object`.
    Component* AddTo(SceneObject& object) const { return add_(object); }
    // True when `component` is of this class or a subclass.
    bool IsInstance(const Component& component) const { return isInstance_(component); }
    const ComponentMethod* FindMethod(std::string_view name) const;

  private:
    friend class ComponentRegistry;
    template <class T>
    friend class ComponentTypeBuilder;
    ComponentType(std::string name, std::type_index type, Component* (*add)(SceneObject&),
                  bool (*isInstance)(const Component&))
        : name_(std::move(name)), type_(type), add_(add), isInstance_(isInstance) {}
    void SetMethod(ComponentMethod method);

    std::string name_;
    std::type_index type_;
    Component* (*add_)(SceneObject&);
    bool (*isInstance_)(const Component&);
    std::deque<ComponentMethod> methods_;  // deque: bindings keep pointers to entries
};

template <class T>
class ComponentTypeBuilder {
  public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(&type) {}
    // Makes `fn` (no argument, or one bool/int/float/string) callable from templates as `name`.
    // Registering a name again replaces the method.
    template <class F>
    ComponentTypeBuilder& Method(std::string_view name, F fn) {
        type_->SetMethod(MakeComponentMethod<T>(name, fn));
        return *this;
    }
    const ComponentType& Type() const { return *type_; }

  private:
    ComponentType* type_;
};

class ComponentRegistry {
  public:
    template <class T>
    static ComponentTypeBuilder<T> Register(std::string_view name) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered here");
        static_assert(std::is_default_constructible_v<T>,
                      "templates create components with their default constructor");
        return ComponentTypeBuilder<T>(Add(
            name, typeid(T), [](SceneObject& o) -> Component* { return o.template AddComponent<T>(); },
            [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
    }

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    // The registered name of `type`, or "an unregistered component class".
    static std::string NameOf(std::type_index type);
    // First component on `object` that is a `typeName` (or a subclass of it); null when none or unknown.
    static Component* FindOn(const SceneObject& object, std::string_view typeName);
    // `method` of the component's own registered class, else of the first registered class it derives from.
    static const ComponentMethod* FindMethod(const Component& component, std::string_view method);
    // Every registered name, sorted (validator, tools).
    static std::vector<std::string> Names();

  private:
    static ComponentType& Add(std::string_view name, std::type_index type, Component* (*add)(SceneObject&),
                              bool (*isInstance)(const Component&));
};

}  // namespace eng
