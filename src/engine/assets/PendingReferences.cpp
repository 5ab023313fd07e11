/*
 * Queues the object references and event bindings met while a template is read, then connects them
 * once the tree stands. AddReference and AddBinding store each request with its JSON path as text;
 * Resolve handles the references first and the bindings after them, looking up objects through
 * FindByTemplatePath and types and methods through ComponentRegistry. A reference is written
 * through its own assign function, while a binding gains an entry on its EventBinding.
 */
#include "engine/assets/PendingReferences.h"

#include <fmt/format.h>
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EventBinding.h"
#include "engine/assets/JsonPath.h"
#include "engine/assets/LoadContext.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace eng {

// "." is answered here and an empty path gives null, so neither reaches the transform search.
SceneObject* FindByTemplatePath(SceneObject& root, std::string_view path) {
    if (path == ".") return &root;
    if (path.empty()) return nullptr;
    Transform* t = root.GetTransform().Find(path);
    return t ? &t->GetSceneObject() : nullptr;
}

// The path becomes text now because a JsonPath points at parents on the reader's stack, which are
// gone by the time Resolve runs.
void PendingReferences::AddReference(std::string reference, const JsonPath& at, void* field,
                                     AssignFn assign) {
    references_.push_back({std::move(reference), at.ToString(), field, assign});
}

// Keeps the address of `binding`, so it must stay in place until Resolve has run.
void PendingReferences::AddBinding(EventBinding& binding, BindingSpec spec, const JsonPath& at) {
    bindings_.push_back({&binding, std::move(spec), at.ToString()});
}

// Stops at the first failure and returns false; fields assigned before it keep their values and
// both queues stay filled. They are emptied only after full success, so a second call then has
// nothing to do.
bool PendingReferences::Resolve(SceneObject& root, LoadContext& context) {
    for (Reference& r : references_) {
        std::string_view ref = r.reference;
        std::string_view path = ref;
        std::string_view type;
        // "Panel/Button#Label" splits into path "Panel/Button" and type "Label". Without a '#',
        // the whole text is the path and the type stays empty, which leaves the choice to the
        // assign function. The views point into r.reference, which isn't changed during the loop.
        if (size_t hash = ref.find('#'); hash != std::string_view::npos) {
            path = ref.substr(0, hash);
            type = ref.substr(hash + 1);
            if (type.empty()) {
                context.Fail(r.jsonPath,
                             fmt::format("reference '{}' names no component type after '#'", ref));
                return false;
            }
            // Looked up before the object, so a misspelt type is reported as such even if the path
            // is wrong too.
            if (!ComponentRegistry::Find(type)) {
                context.Fail(r.jsonPath,
                             fmt::format("reference '{}': unknown component type '{}'", ref, type));
                return false;
            }
        }
        SceneObject* object = FindByTemplatePath(root, path);
        if (!object) {
            context.Fail(r.jsonPath,
                         fmt::format("broken reference: no object at '{}' in the template", path));
            return false;
        }
        std::string error;
        // Only the assign function knows the real type behind the void pointer; it decides whether
        // the object fits and supplies the reason if not.
        if (!r.assign(r.field, *object, type, &error)) {
            context.Fail(r.jsonPath, fmt::format("broken reference '{}': {}", ref, error));
            return false;
        }
    }
    for (Binding& b : bindings_)
        if (!ResolveBinding(root, b, context)) return false;
    references_.clear();
    bindings_.clear();
    return true;
}

// Finds the object, then the component and method, then checks the argument, and adds the entry
// only when all of them fit. A failure names the member at fault by adding "/target",
// "/component", "/method" or "/argument" to the binding's path.
bool PendingReferences::ResolveBinding(SceneObject& root, Binding& b, LoadContext& context) {
    const BindingSpec& spec = b.spec;
    SceneObject* object = FindByTemplatePath(root, spec.target);
    if (!object) {
        context.Fail(b.jsonPath + "/target",
                     fmt::format("broken reference: no object at '{}' in the template", spec.target));
        return false;
    }
    Component* target = nullptr;
    const ComponentMethod* method = nullptr;
    if (!spec.component.empty()) {
        // Separates a type nobody registered from a registered one that this object lacks, which
        // gets its own message below.
        if (!ComponentRegistry::Find(spec.component)) {
            context.Fail(b.jsonPath + "/component",
                         fmt::format("unknown component type '{}'", spec.component));
            return false;
        }
        target = ComponentRegistry::FindOn(*object, spec.component);
        if (!target) {
            context.Fail(b.jsonPath + "/component",
                         fmt::format("no '{}' on '{}'", spec.component, spec.target));
            return false;
        }
        method = ComponentRegistry::FindMethod(*target, spec.method);
        if (!method) {
            context.Fail(b.jsonPath + "/method",
                         fmt::format("'{}' has no method '{}'", spec.component, spec.method));
            return false;
        }
    } else {
        // With no component named, the first one in the object's order that has the method wins;
        // those being destroyed are passed over. `method` is still null afterwards if none had it.
        for (auto& c : object->Components()) {
            if (c->IsDestroying()) continue;
            if ((method = ComponentRegistry::FindMethod(*c, spec.method))) {
                target = c.get();
                break;
            }
        }
        if (!method) {
            context.Fail(b.jsonPath + "/method",
                         fmt::format("no component on '{}' has a method '{}'", spec.target, spec.method));
            return false;
        }
    }

    // A copy, since an int may be turned into a float below while the spec stays as written.
    MethodArgument argument = spec.argument;
    const bool given = !std::holds_alternative<std::monostate>(argument);
    bool fits = false;
    switch (method->argument) {
        case MethodArgumentKind::None:
            // A method without a parameter rejects a given argument instead of dropping it.
            fits = !given;
            break;
        case MethodArgumentKind::Bool:
            fits = std::holds_alternative<bool>(argument);
            break;
        case MethodArgumentKind::Int:
            fits = std::holds_alternative<int>(argument);
            break;
        case MethodArgumentKind::String:
            fits = std::holds_alternative<std::string>(argument);
            break;
        case MethodArgumentKind::Float:
            // A whole number is accepted for a float, so 3 becomes 3.0f; the reverse is not, and a
            // float for an int method fails.
            if (auto* i = std::get_if<int>(&argument)) argument = static_cast<float>(*i);
            fits = std::holds_alternative<float>(argument);
            break;
    }
    if (!fits) {
        // If no argument was given there is no "/argument" member to point at, so the error names
        // the binding itself.
        context.Fail(b.jsonPath + (given ? "/argument" : ""),
                     fmt::format("method '{}' takes {} argument", spec.method,
                                 MethodArgumentKindName(method->argument)));
        return false;
    }
    b.binding->entries_.push_back({Ref<Component>(target), method, std::move(argument)});
    return true;
}

}  // namespace eng
