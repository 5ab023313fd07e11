#include "validate-content/ContentChecks.h"

#include <memory>
#include <set>
#include <string_view>
#include "Game/RegisterGameComponents.h"
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Table/Tables.h"
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Catalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "validate-content/CatalogLoad.h"
#include "validate-content/Checks.h"

namespace content {

namespace {

template <class... T>
int CountListed(const Quilmar::Tables& tables) {
    return ((tables.GetTable<T>() ? 1 : 0) + ...);
}

ContentSummary Summarize(const Quilmar::Tables& tables, const ContentIndex& x) {
    ContentSummary s;
    s.tables =
        CountListed<Quilmar::Define, Quilmar::Localize, Quilmar::FacilityInfo, Quilmar::FishInfo,
                    Quilmar::FacilityUpgrade, Quilmar::StageInfo, Quilmar::StageFacilityInfo,
                    Quilmar::UpgradeInfo, Quilmar::CookingInfo, Quilmar::VehicleInfo, Quilmar::ConsumerInfo,
                    Quilmar::ConsumerMoveInfo, Quilmar::ContentsOpenCheck>(tables);
    s.stages = x.stageInfo ? static_cast<int>(x.stageInfo->DataList().size()) : 0;
    std::set<int32_t> kinds;
    for (const auto& [stage, facilities] : x.plan) {
        s.facilities += static_cast<int>(facilities.size());
        for (const auto& [facility, order] : facilities) kinds.insert(facility);
    }
    s.kinds = static_cast<int>(kinds.size());
    s.foods = x.fishInfo ? static_cast<int>(x.fishInfo->DataList().size()) : 0;
    s.texts = x.localize ? static_cast<int>(x.localize->DataList().size()) : 0;
    return s;
}

// Config's own errors and a table's key errors name the class, not its file; put the file in front. A
// failed scene's line starts with the scene manager's words; the loader's line after them names the file.
std::string Attribute(const std::string& line, const Quilmar::Tables* tables, const Reporter& r) {
    constexpr std::string_view kConfig = "Config: ";
    if (line.starts_with(kConfig)) return r.FileOfAddress("Config") + ": " + line.substr(kConfig.size());
    constexpr std::string_view kSceneFailed = "' failed to load: ";
    if (size_t at = line.find(kSceneFailed); line.starts_with("scene '") && at != std::string::npos)
        return line.substr(at + kSceneFailed.size());
    if (!tables || line.rfind("Error loading table ", 0) != 0) return line;
    for (const std::string& address : tables->TableList()) {
        std::string file = r.FileOfAddress(address);
        std::string name = address.substr(address.rfind('/') + 1);
        if (line.rfind("Error loading table " + name + " ", 0) == 0) return file + ": " + line;
    }
    return line;
}

}  // namespace

ContentReport CheckContent(const Quilmar::Tables& tables, const Config& config, const eng::Catalog* catalog) {
    Reporter r(catalog);
    ContentIndex x = ContentIndex::Build(tables, config);
    CheckTableList(tables, x, r);
    CheckKeys(x, r);
    CheckRequiredRows(x, r);
    CheckStagePlans(x, r);
    CheckFacilityRows(x, r);
    CheckRecipes(x, r);
    CheckFoods(x, r);
    CheckRoutes(x, r);
    CheckUnlocks(x, r);
    CheckLevelCurves(x, r);
    CheckUpgrades(x, r);
    CheckConstants(x, r);
    CheckStages(x, r);
    CheckTexts(x, r);
    CheckSprites(x, r);
    return ContentReport{r.Lines(), Summarize(tables, x)};
}

ContentReport ValidateContent(const std::string& assetsDir) {
    ContentReport report;
    std::shared_ptr<Config> config;
    std::shared_ptr<Quilmar::Tables> tables;
    std::vector<eng::LogCapture::Line> loadLog;
    CatalogLoadCounts loaded;
    {
        eng::LogCapture capture;
        // Every component a template may name: the engine's, the framework's and the game's.
        eng::RegisterEngineComponents();
        RegisterGameComponents();
        eng::Assets::Initialize(assetsDir);
        if (const eng::Catalog* mounted = eng::Assets::GetCatalog()) {
            config = eng::Assets::LoadNow<Config>("Config");
            if (config) config->Load();
            tables = eng::Assets::LoadNow<Quilmar::Tables>("Tables");
            if (tables) tables->Load();
            loaded = LoadEveryAddress(*mounted, {"Config", "Tables"});
        }
        loadLog = capture.Lines();
    }
    const eng::Catalog* catalog = eng::Assets::GetCatalog();
    Reporter r(catalog);
    // An asset loaded twice (an atlas of Config and of a template, a template on its own and inside a
    // scene) fails twice in the same words, the second time perhaps with where it was included from.
    std::set<std::string> seen;
    for (const auto& line : loadLog) {
        if (line.level == eng::LogLevel::Log) continue;
        std::string problem = Attribute(line.text, tables.get(), r);
        if (seen.insert(problem.substr(0, problem.find(" (included from "))).second)
            report.problems.push_back(std::move(problem));
    }
    if (!catalog) {
        // The loader's line says what is wrong with it (unreadable, not JSON, a bad entry).
        if (report.problems.empty())
            report.problems.push_back(fmt::format("catalog.json: {}/catalog.json did not load", assetsDir));
        return report;
    }
    if (!config)
        report.problems.push_back(
            fmt::format("{}: the settings asset \"Config\" did not load", r.FileOfAddress("Config")));
    if (!tables)
        report.problems.push_back(
            fmt::format("{}: the settings asset \"Tables\" did not load", r.FileOfAddress("Tables")));
    if (!config || !tables) return report;
    ContentReport checked = CheckContent(*tables, *config, catalog);
    report.problems.insert(report.problems.end(), checked.problems.begin(), checked.problems.end());
    {
        // The stage templates are checked as the game instantiates them; their loaders report into the log.
        eng::LogCapture capture;
        Reporter stages(catalog);
        CheckStageLayouts(ContentIndex::Build(*tables, *config), stages);
        CheckTutorials(*catalog, stages);
        // The released stages go at the end of a frame.
        if (eng::Engine* engine = eng::Engine::Instance()) engine->Tick(1.0 / 60.0);
        report.problems.insert(report.problems.end(), stages.Lines().begin(), stages.Lines().end());
    }
    report.summary = checked.summary;
    report.summary.settings = static_cast<int>(loaded.settings);
    report.summary.templates = static_cast<int>(loaded.templates);
    report.summary.scenes = static_cast<int>(loaded.scenes);
    return report;
}

}  // namespace content
