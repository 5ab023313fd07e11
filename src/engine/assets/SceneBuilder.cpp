/*
 * Builds a scene from its document in two passes: each entry of "objects" is built dormant, and
 * only if all succeed are they activated. One load context is shared by the scene's fields and its
 * objects, so a failure in either ends the build and supplies the error line.
 */
#include "engine/assets/SceneBuilder.h"

#include <nlohmann/json.hpp>
#include "engine/assets/DocumentStore.h"
#include "engine/assets/Fields.h"
#include "engine/assets/TemplateBuilder.h"

namespace eng {

bool BuildScene(DocumentStore& store, TemplateBuilder& builder, std::string_view address,
                std::string* error) {
    std::string file;
    std::shared_ptr<const nlohmann::json> doc = store.Get(address, file, error);
    if (!doc) return false;

    LoadContext ctx(file, std::string(address));
    ctx.catalog = store.GetCatalog();
    JsonPath root;
    Fields f(*doc, ctx, root);
    std::string type;
    f.Field("type", type);
    const nlohmann::json* objects = f.Raw("objects");
    f.CheckUnknown("a scene");
    // An empty type fails here too; the check is skipped after an earlier failure.
    if (!ctx.Failed() && type != "Scene") ctx.Fail(JsonPath(root, "type"), "expected \"Scene\"");

    // Refs instead of plain pointers, so that an object destroyed in the meantime can be
    // recognised before it is used.
    std::vector<Ref<SceneObject>> built;
    if (objects && !ctx.Failed()) {
        JsonPath objectsAt(root, "objects");
        size_t n = 0;
        if (detail::ExpectArray(*objects, n, ctx, objectsAt)) {
            built.reserve(n);
            // Ends at the first failing object; those built before it are destroyed below.
            for (size_t i = 0; i < n && !ctx.Failed(); ++i)
                if (SceneObject* o =
                        builder.BuildInlineDormant((*objects)[i], ctx, JsonPath(objectsAt, i), nullptr))
                    built.emplace_back(o);
        }
    }
    if (ctx.Failed()) {
        for (Ref<SceneObject>& o : built)
            if (o) o->Destroy();
        if (error) *error = ctx.Error();
        return false;
    }
    // An Awake may destroy a later object: wake only the ones still standing.
    for (Ref<SceneObject>& o : built)
        if (o.IsAlive()) o->Activate();
    return true;
}

}  // namespace eng
