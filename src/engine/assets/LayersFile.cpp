/*
 * Reads the layer setup from JSON into a private LayersFile, checks it, and only then swaps it in
 * as the program's current layers. Load parses the file and passes the document to Apply, which
 * runs Serialize on a fresh object and looks at the load context for a failure. Serialize settles
 * the layer names first, because the collision pairs are given by name and are looked up in that
 * finished table.
 */
#include "engine/assets/LayersFile.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <vector>
#include "engine/assets/Fields.h"
#include "engine/assets/JsonLoad.h"

namespace eng {

bool LayersFile::Load(const std::string& assetsRoot, std::string* error) {
    std::string parseError;
    std::optional<nlohmann::json> doc = ReadJsonFile(assetsRoot + "/" + std::string(kFile), &parseError);
    if (!doc) {
        if (error) *error = std::string(kFile) + ": " + parseError;
        return false;
    }
    return Apply(*doc, kFile, error);
}

bool LayersFile::Apply(const nlohmann::json& doc, std::string_view file, std::string* error) {
    // The empty address keeps the "(address ...)" suffix out of the error line.
    LoadContext ctx{std::string(file), ""};
    JsonPath root;
    Fields f(doc, ctx, root);
    // Starts from the defaults, not from the layers now in use, so applying a second file does not
    // build on the first.
    LayersFile layers;
    layers.Serialize(f);
    f.CheckUnknown("the layers file");
    if (ctx.Failed()) {
        if (error) *error = ctx.Error();
        return false;
    }
    // Reached only without a failure, so a bad file leaves the current layers untouched.
    Layers::Replace(std::move(layers.tables_));
    return true;
}

void LayersFile::Serialize(Fields& f) {
    const nlohmann::json* layers = f.Raw("layers");
    f.Field("sortingLayers", tables_.sortingLayers);
    // Held as names in a local, since they can become indices only after the names table is final.
    std::vector<std::vector<std::string>> ignoreCollisions;
    f.Field("ignoreCollisions", ignoreCollisions);
    // When not reading, the visit ends here: the rest only checks and converts input, and needs
    // the context.
    if (!f.IsReading() || f.Failed()) return;
    LoadContext& ctx = *f.Context();

    if (layers) {
        JsonPath at(f.Path(), "layers");
        if (!layers->is_object()) return ctx.Fail(at, "expected object of layer name → index");
        // Tells a name set by this file from a default in the same slot: replacing a default is
        // fine, naming one index twice is an error.
        std::array<bool, Layers::kMaxLayers> named{};  // by this file: the defaults may be renamed
        for (auto it = layers->begin(); it != layers->end(); ++it) {
            JsonPath entry(at, it.key());
            int64_t index = 0;
            // The range check has to come before the index is used on the two arrays below.
            if (!detail::ReadSigned(*it, index, 0, Layers::kMaxLayers - 1, ctx, entry)) return;
            // A reference to the slot, which still holds the earlier name when the duplicate
            // message prints it.
            std::string& name = tables_.names[static_cast<size_t>(index)];
            if (it.key().empty()) return ctx.Fail(entry, "a layer needs a name");
            if (named[static_cast<size_t>(index)])
                return ctx.Fail(entry, fmt::format("layer {} is already named '{}'", index, name));
            named[static_cast<size_t>(index)] = true;
            name = it.key();
        }
        // A default the file moved elsewhere ("UI": 6) leaves its old index.
        for (size_t i = 0; i < tables_.names.size(); ++i)
            if (!named[i] && !tables_.names[i].empty() && layers->contains(tables_.names[i]))
                tables_.names[i].clear();
    }

    JsonPath sortingAt(f.Path(), "sortingLayers");
    if (tables_.sortingLayers.empty()) return ctx.Fail(sortingAt, "needs at least one sorting layer");
    for (size_t i = 0; i < tables_.sortingLayers.size(); ++i) {
        // The search returns the first equal entry, so any other position than i means a repeat:
        // with ["Default", "Page", "Default"], i = 2 finds position 0 and the error points at
        // /sortingLayers/2.
        const auto first =
            std::find(tables_.sortingLayers.begin(), tables_.sortingLayers.end(), tables_.sortingLayers[i]);
        if (first != tables_.sortingLayers.begin() + static_cast<std::ptrdiff_t>(i))
            return ctx.Fail(JsonPath(sortingAt, i),
                            fmt::format("sorting layer '{}' is listed twice", tables_.sortingLayers[i]));
    }

    JsonPath ignoreAt(f.Path(), "ignoreCollisions");
    for (size_t i = 0; i < ignoreCollisions.size(); ++i) {
        JsonPath pairAt(ignoreAt, i);
        const std::vector<std::string>& pair = ignoreCollisions[i];
        if (pair.size() != 2) return ctx.Fail(pairAt, "expected a pair of layer names");
        int ids[2];
        for (size_t k = 0; k < 2; ++k) {
            auto named = std::find(tables_.names.begin(), tables_.names.end(), pair[k]);
            // Unused slots hold an empty string, so an empty name would otherwise match the first
            // of them.
            if (pair[k].empty() || named == tables_.names.end())
                return ctx.Fail(JsonPath(pairAt, k), fmt::format("unknown layer '{}'", pair[k]));
            ids[k] = static_cast<int>(named - tables_.names.begin());
        }
        // Both masks are changed so that the pair is ignored whichever layer is asked; listing a
        // pair twice just clears the same bits again.
        tables_.masks[static_cast<size_t>(ids[0])] &= static_cast<uint16_t>(~Layers::CategoryBits(ids[1]));
        tables_.masks[static_cast<size_t>(ids[1])] &= static_cast<uint16_t>(~Layers::CategoryBits(ids[0]));
    }
}

}  // namespace eng
