/*
 * Turns template JSON into a dormant tree of scene objects. Instantiate wakes what BuildDormant
 * returns, and BuildDormant goes through BuildFile, which fetches the document, lets BuildNode
 * recurse over objects, components and children, and then resolves the references gathered on the
 * way. A node with a "template" key goes through BuildNested back into BuildFile, so each file has
 * its own LoadContext and its own references. Failure travels in the LoadContext: steps stop once
 * it has failed, and the function that owns the root destroys it. The builder's chain_ holds the
 * addresses in progress and is shared by these calls.
 */
#include "engine/assets/TemplateBuilder.h"

#include <fmt/format.h>
#include <algorithm>
#include <nlohmann/json.hpp>
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DocumentStore.h"
#include "engine/assets/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"

namespace eng {

using nlohmann::json;

namespace {

// The defaults are the identity pose, used when an object has no "transform". Reading into a spec
// that is already filled leaves the keys not given as they were, which BuildNested relies on.
struct TransformSpec {
    Vec3 position;         // world units
    float rotation = 0.f;  // degrees about z
    Vec3 scale{1.f, 1.f, 1.f};

    void Serialize(Fields& f) {
        f.Field("position", position);
        f.Field("rotation", rotation);
        f.Field("scale", scale);
    }
};

TransformSpec LocalOf(const Transform& t) {
    return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
}

void ApplyLocal(Transform& t, const TransformSpec& s) {
    t.SetLocalPosition(s.position);
    t.SetLocalRotation(s.rotation);
    t.SetLocalScale(s.scale);
}

// Turns the root's local transform into the same pose in world space under its parent.
void KeepWorldPose(SceneObject& root) {
    SceneObject* parent = root.Parent();
    // Without a parent, local and world pose are the same.
    if (!parent) return;
    Transform& t = root.GetTransform();
    // Copied first, because the setters below change the transform these values come from.
    const TransformSpec world = LocalOf(t);
    t.SetPosition(world.position);
    t.SetRotation(world.rotation);
    const Vec3 ps = parent->GetTransform().LossyScale();
    // World scale is the parent's times the local one, so a wanted 3 under a parent of 2 needs a
    // local 1.5. A parent axis of 0 cannot be divided out, and there the template's value is kept.
    auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
    t.SetLocalScale({div(world.scale.x, ps.x), div(world.scale.y, ps.y), div(world.scale.z, ps.z)});
}

// "Effect/MoneyEffect" gives "MoneyEffect"; an address without a slash is returned whole.
std::string LastSegment(std::string_view address) {
    size_t slash = address.rfind('/');
    return std::string(slash == std::string_view::npos ? address : address.substr(slash + 1));
}

}  // namespace

SceneObject* TemplateBuilder::Instantiate(std::string_view address, SceneObject* parent, bool keepLocal,
                                          std::string* error) {
    SceneObject* root = BuildDormant(address, parent, keepLocal, error);
    if (root) root->Activate();
    return root;
}

SceneObject* TemplateBuilder::BuildDormant(std::string_view address, SceneObject* parent, bool keepLocal,
                                           std::string* error) {
    // BuildInlineDormant leaves its own entry in the chain, so a new build starts by emptying it.
    chain_.clear();
    SceneObject* root = BuildFile(address, parent, /*dormantRoot*/ true, error);
    if (root && !keepLocal) KeepWorldPose(*root);
    return root;
}

// The tree gets its own PendingReferences in place of the caller's, so its references are resolved
// against this root alone. The caller's pointer must be put back before either return, since
// `refs` dies with this call.
SceneObject* TemplateBuilder::BuildInlineDormant(const json& node, LoadContext& ctx, const JsonPath& at,
                                                 SceneObject* parent) {
    PendingReferences refs;
    PendingReferences* outer = ctx.references;
    ctx.references = &refs;
    // Starts the chain with the enclosing file, so a nested template that names that file counts
    // as a cycle.
    chain_.assign(1, ctx.Address());
    SceneObject* root = BuildNode(node, ctx, at, parent, /*dormant*/ true, "Object", 0);
    if (root && !ctx.Failed()) refs.Resolve(*root, ctx);
    ctx.references = outer;
    if (ctx.Failed()) {
        if (root) root->Destroy();
        return nullptr;
    }
    return root;
}

SceneObject* TemplateBuilder::BuildFile(std::string_view address, SceneObject* parent, bool dormantRoot,
                                        std::string* error) {
    std::string file;
    std::shared_ptr<const json> doc = store_.Get(address, file, error);
    if (!doc) return nullptr;

    // One context per file: an error inside a nested template names that template's file and a
    // path within it.
    LoadContext ctx(file, std::string(address));
    PendingReferences refs;
    ctx.catalog = store_.GetCatalog();
    ctx.references = &refs;
    chain_.emplace_back(address);
    SceneObject* root = BuildNode(*doc, ctx, JsonPath{}, parent, dormantRoot, LastSegment(address), 0);
    // Runs only after the whole tree exists, because a reference may point to an object built
    // later than its holder. A nested template has already resolved its own by now, in its own
    // BuildFile call.
    if (root && !ctx.Failed()) refs.Resolve(*root, ctx);
    chain_.pop_back();

    if (ctx.Failed()) {
        if (root) root->Destroy();  // never woke: no callbacks run, freed at the end of the frame
        if (error) *error = ctx.Error();
        return nullptr;
    }
    return root;
}

// Builds one object and, by recursion, its children. Null means that nothing was created for this
// node or that a nested template failed; a failure after creation shows only in `ctx`, so callers
// must check both.
SceneObject* TemplateBuilder::BuildNode(const json& node, LoadContext& ctx, const JsonPath& at,
                                        SceneObject* parent, bool dormant, std::string defaultName,
                                        int depth) {
    // The root has depth 0, so depth 128 is still built and 129 is refused. Counting starts again
    // at 0 inside a nested template.
    if (depth > kMaxDepth) {
        ctx.Fail(at, fmt::format("objects nested more than {} deep", kMaxDepth));
        return nullptr;
    }
    if (node.is_object() && node.contains("template")) return BuildNested(node, ctx, at, parent, dormant);

    Fields f(node, ctx, at);
    std::string name = std::move(defaultName);
    bool active = true;
    std::string layerName;
    std::string tag;
    TransformSpec transform;
    f.Field("name", name);
    f.Field("active", active);
    f.Field("layer", layerName);
    f.Field("tag", tag);
    f.Field("transform", transform);
    // Components and children are fetched raw here, ahead of the unknown-key check, and built once
    // the object exists.
    const json* components = f.Raw("components");
    const json* children = f.Raw("children");
    f.CheckUnknown("a template object");
    // Nothing has been created yet, so returning null here leaves nothing to destroy.
    if (ctx.Failed()) return nullptr;

    int layer = 0;
    // An absent key leaves layer 0; a negative result means the name is not a known layer.
    if (f.Has("layer") && (layer = Layers::NameToLayer(layerName)) < 0) {
        ctx.Fail(JsonPath(at, "layer"), fmt::format("unknown layer '{}'", layerName));
        return nullptr;
    }

    // Only the root of a build is created dormant. Children are passed false and sit beneath that
    // root, which is what holds back their waking.
    SceneObject* object = dormant ? SceneObject::CreateDormant(std::move(name), parent)
                                  : SceneObject::Create(std::move(name), parent);
    object->SetLayer(layer);
    if (f.Has("tag")) object->SetTag(std::move(tag));
    ApplyLocal(object->GetTransform(), transform);
    if (!active) object->SetActive(false);

    if (components) BuildComponents(*object, *components, ctx, JsonPath(at, "components"));
    if (children && !ctx.Failed()) {
        JsonPath childrenAt(at, "children");
        size_t n = 0;
        if (detail::ExpectArray(*children, n, ctx, childrenAt)) {
            // The returned child is ignored: it already hangs under `object`, and a failure ends
            // the loop through `ctx`.
            for (size_t i = 0; i < n && !ctx.Failed(); ++i)
                BuildNode((*children)[i], ctx, JsonPath(childrenAt, i), object, false, "Object", depth + 1);
        }
    }
    // Returned even if `ctx` has failed by now, so that the caller can destroy the partial tree.
    return object;
}

SceneObject* TemplateBuilder::BuildNested(const json& node, LoadContext& ctx, const JsonPath& at,
                                          SceneObject* parent, bool dormant) {
    Fields f(node, ctx, at);
    std::string address;
    std::string name;
    bool active = true;
    f.Field("template", address);
    f.Field("name", name);
    f.Field("active", active);
    const json* transform = f.Raw("transform");
    f.CheckUnknown("a nested template (only name, active and transform can be overridden)");
    if (ctx.Failed()) return nullptr;

    JsonPath addressAt(at, "template");
    if (address.empty()) {
        ctx.Fail(addressAt, "expected a template address");
        return nullptr;
    }
    if (ctx.catalog && !ctx.catalog->Contains(address)) {
        ctx.Fail(addressAt, fmt::format("unknown template address '{}'", address));
        return nullptr;
    }
    // If A includes B and B names A, the chain is {A, B} and A is found. Two siblings may use the
    // same template, because BuildFile removes its address when it is done.
    if (std::find(chain_.begin(), chain_.end(), address) != chain_.end()) {
        ctx.Fail(addressAt, fmt::format("template '{}' includes itself", address));
        return nullptr;
    }
    // The chain counts the outermost file too, so with 16 addresses in progress a 17th is refused.
    if (chain_.size() >= kMaxNesting) {
        ctx.Fail(addressAt, fmt::format("templates nested more than {} deep", kMaxNesting));
        return nullptr;
    }

    // The inner file reports into its own string, and the outer context wraps it with the place of
    // inclusion. Each level adds one "included from", innermost error first.
    std::string error;
    SceneObject* object = BuildFile(address, parent, dormant, &error);
    if (!object) {
        ctx.FailWith(fmt::format("{} (included from {}: {}, address '{}')", error, ctx.File(),
                                 addressAt.ToString(), ctx.Address()));
        return nullptr;
    }
    if (f.Has("name")) object->SetName(std::move(name));
    if (f.Has("active")) object->SetActive(active);
    if (transform) {
        TransformSpec spec = LocalOf(object->GetTransform());  // keys not given keep the template's values
        // A bad transform leaves the object in place with `ctx` failed, and the owner of the root
        // cleans up.
        if (detail::ReadValue(*transform, spec, ctx, JsonPath(at, "transform")))
            ApplyLocal(object->GetTransform(), spec);
    }
    return object;
}

void TemplateBuilder::BuildComponents(SceneObject& object, const json& list, LoadContext& ctx,
                                      const JsonPath& at) {
    size_t n = 0;
    if (!detail::ExpectArray(list, n, ctx, at)) return;
    for (size_t i = 0; i < n && !ctx.Failed(); ++i) {
        JsonPath componentAt(at, i);
        // One Fields serves both the builder and the component, so the unknown-key check must wait
        // until Serialize has asked for the component's own keys.
        Fields f(list[i], ctx, componentAt);
        std::string typeName;
        bool enabled = true;
        f.Field("type", typeName);
        f.Field("enabled", enabled);
        if (ctx.Failed()) return;
        if (typeName.empty()) {
            ctx.Fail(componentAt, "a component needs a \"type\"");
            return;
        }
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) {
            ctx.Fail(JsonPath(componentAt, "type"), fmt::format("unknown component type '{}'", typeName));
            return;
        }
        Component* component = type->AddTo(object);
        component->Serialize(f);
        f.CheckUnknown(typeName);
        // Disabled only after its fields are read; the tree is still dormant at this point.
        if (!enabled) component->SetEnabled(false);
    }
}

}  // namespace eng
