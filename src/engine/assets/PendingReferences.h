#pragma once
// The second pass of template instantiation: object references and event bindings read while the tree
// was built, resolved once every object and component of the template exists.
#include <string>
#include <string_view>
#include <vector>
#include "engine/assets/ComponentMethod.h"

namespace eng {

class EventBinding;
class JsonPath;
class LoadContext;
class SceneObject;

// The object at `path` below `root`: child names joined by '/', "." for the root itself. Null when absent.
SceneObject* FindByTemplatePath(SceneObject& root, std::string_view path);

class PendingReferences {
  public:
    // Stores the resolved target into `field`; false with `error` set when it does not fit.
    using AssignFn = bool (*)(void* field, SceneObject& object, std::string_view componentType,
                              std::string* error);

    struct BindingSpec {
        std::string target;  // template path
        std::string method;
        std::string component;  // registered type name; empty = first component with the method
        MethodArgument argument;
    };

    // `reference` is "path" or "path#TypeName"; `field` must stay where it is until Resolve.
    void AddReference(std::string reference, const JsonPath& at, void* field, AssignFn assign);
    // Appended to `binding` in call order when resolved.
    void AddBinding(EventBinding& binding, BindingSpec spec, const JsonPath& at);

    // Resolves everything against `root`; the first failure goes to `context` and stops.
    bool Resolve(SceneObject& root, LoadContext& context);
    bool Empty() const { return references_.empty() && bindings_.empty(); }

  private:
    struct Reference {
        std::string reference;
        std::string jsonPath;
        void* field;
        AssignFn assign;
    };
    struct Binding {
        EventBinding* binding;
        BindingSpec spec;
        std::string jsonPath;
    };
    bool ResolveBinding(SceneObject& root, Binding& b, LoadContext& context);

    std::vector<Reference> references_;
    std::vector<Binding> bindings_;
};

}  // namespace eng
