#pragma once
// The content validator: loads the game's settings assets and data tables through the game's own
// loaders and checks the rules that the readers of the tables take for granted (required rows and keys,
// stage plans, customer routes, recipes, localized texts, sprite names, 32-bit price curves).
//     content::ContentReport report = content::ValidateContent("/path/to/assets");
//     for (const std::string& line : report.problems) puts(line.c_str());
// Each problem is one line naming the file and, for a row, its position in mDataList (from 0) and key:
//     Tables/FacilityInfo.json: row 3 (facilityidx 105): rack_group 7 is not a facility of stage 2
#include <string>
#include <vector>

class Config;
namespace eng {
class Catalog;
}
namespace Quilmar {
class Tables;
}

namespace content {

struct ContentSummary {
    int tables = 0;      // table classes loaded
    int stages = 0;      // stages with a StageInfo row
    int facilities = 0;  // facilities placed in stage plans (the counter once per stage)
    int kinds = 0;       // distinct facility indices placed
    int foods = 0;       // FishInfo rows
    int texts = 0;       // Localize rows
    int settings = 0;    // catalog addresses loaded as settings assets (atlases included)
    int templates = 0;   // catalog addresses instantiated as templates
    int scenes = 0;      // catalog addresses loaded as scenes
};

struct ContentReport {
    std::vector<std::string> problems;
    ContentSummary summary;
    bool Ok() const { return problems.empty(); }
};

// Mounts `assetsDir` in the asset loader (replacing its catalog), loads "Config" with its two sprite
// atlases and "Tables" with every listed table, then every other address of the catalog as the game
// would (CatalogLoad.h), and checks the tables. Loader errors (a refused sprite recipe, an unknown
// component among them) become problems too, each once. Needs a running eng::Engine.
ContentReport ValidateContent(const std::string& assetsDir);

// The checks on content that is already loaded; `catalog` names the files in the problem lines.
ContentReport CheckContent(const Quilmar::Tables& tables, const Config& config, const eng::Catalog* catalog);

}  // namespace content
