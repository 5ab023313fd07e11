#pragma once
// Loads every address of the mounted catalog the way the game would, so that each loader's own checks
// (unknown component or field, wrong type, broken reference, refused sprite) run on all the content and
// not only on what the tables reach. What an address is comes from its file:
//   "type": "Scene"            a scene: eng::Assets::LoadScene, frames run until it is done
//   "type": anything else      a settings asset: eng::Assets::LoadNow (and its Quilmar::ILoader::Load)
//   no "type", named as atlas  a sprite atlas: the content names it in a sprite ("Art/UI#Panel",
//                              {"atlas": "Art/UI", ...}) or in a field called atlas or ...Atlas
//   no "type" otherwise        a template: eng::Assets::InstantiateNow, then released
// Every failure is logged by the loader concerned, as in the game (a file that does not parse is logged
// here, once); the caller captures the log. Needs a running eng::Engine and the game's registrations.
#include <cstddef>
#include <set>
#include <string>

namespace eng {
class Catalog;
}

namespace content {

// How many addresses were loaded of each kind (failed ones included).
struct CatalogLoadCounts {
    size_t settings = 0;
    size_t templates = 0;
    size_t scenes = 0;
};

// `built`: settings assets whose ILoader::Load has already run (the caller's Config and Tables); they are
// not built again.
CatalogLoadCounts LoadEveryAddress(const eng::Catalog& catalog, const std::set<std::string>& built);

}  // namespace content
