/*
 * Makes a settings object from a JSON document: the "type" member picks the registered class, the
 * new object reads its own fields, and its remaining steps are run if the caller wants it
 * complete. Errors from these stages collect in one load context and are turned into a null result
 * at a single point.
 */
#include "engine/assets/SettingsLoader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/assets/DocumentStore.h"
#include "engine/assets/Fields.h"
#include "engine/assets/SettingsAsset.h"

namespace eng {

std::shared_ptr<SettingsAsset> SettingsLoader::Load(DocumentStore& store, std::string_view address,
                                                    std::type_index requested, IsRequested isRequested,
                                                    std::string* error, bool complete) {
    std::string file;
    // A settings asset is read once and then held as an object: its JSON need not stay.
    std::shared_ptr<const nlohmann::json> doc = store.Get(address, file, error, /*keep*/ false);
    if (!doc) return nullptr;

    LoadContext ctx(file, std::string(address));
    ctx.catalog = store.GetCatalog();
    JsonPath root;
    Fields f(*doc, ctx, root);
    std::string typeName;
    f.Field("type", typeName);
    const SettingsRegistry::Entry* wanted = SettingsRegistry::Find(requested);
    // Used only in messages; a requested class that isn't registered, such as a base class, gets
    // the general wording.
    const std::string wantedName = wanted ? wanted->name : std::string("the requested settings class");
    std::shared_ptr<SettingsAsset> asset;
    // The tests run from missing type to unknown type to wrong class, and the object is created
    // only in the last one, because isRequested needs an instance to examine.
    if (!ctx.Failed()) {
        JsonPath typeAt(root, "type");
        const SettingsRegistry::Entry* entry = typeName.empty() ? nullptr : SettingsRegistry::Find(typeName);
        if (typeName.empty())
            ctx.Fail(typeAt, fmt::format("a settings asset needs a \"type\" (expected '{}')", wantedName));
        else if (!entry)
            ctx.Fail(typeAt, fmt::format("unknown settings type '{}'", typeName));
        else if (!(asset = entry->create()) || !isRequested(*asset))
            ctx.Fail(typeAt, fmt::format("'{}' is not a {}", typeName, wantedName));
    }
    if (!ctx.Failed()) {
        // Set before Serialize so that the asset can already ask for its address while reading.
        asset->address_ = std::string(address);
        asset->Serialize(f);
        f.CheckUnknown(typeName);
    }
    if (ctx.Failed()) {
        if (error) *error = ctx.Error();
        return nullptr;
    }
    // Otherwise the caller must go on calling MakeStep until it returns true.
    if (complete)
        while (!asset->MakeStep()) {
        }
    return asset;
}

}  // namespace eng
