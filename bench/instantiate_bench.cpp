// Instantiating and destroying a 50-object template (7 branches of 6 leaves under one root, one
// component with value fields and a path reference on each object), with the parsed template held.
// One iteration = InstantiateNow + Release + the frame that frees it.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "support/AllocationCounter.h"

namespace {

// The field names must match the keys written by CrateJson, and the type is registered as
// "BenchCrate", the name used there. The fields cover a number, a string, a vector and an object
// reference.
class Crate : public eng::Component {
  public:
    void Serialize(eng::Fields& f) override {
        f.Field("weight", weight_);
        f.Field("label", label_);
        f.Field("offset", offset_);
        f.Field("home", home_);
    }

  private:
    float weight_ = 0;
    std::string label_;
    eng::Vec2 offset_;
    eng::Ref<eng::SceneObject> home_;
};

// Leaves the object's last brace open on purpose, so the caller can either close it, as for a
// leaf, or add a "children" list first. Doubled braces are fmt's escape for a single one.
std::string CrateJson(const std::string& name) {
    return fmt::format(
        R"({{"name": "{0}", "transform": {{"position": [1, 2, 0]}}, "components": [{{"type": "BenchCrate",
        "weight": 2.5, "label": "{0}", "offset": [0.5, 1], "home": "."}}])",
        name);
}

// Writes the catalog and template into a fresh temporary folder and returns it.
std::string WriteAssets() {
    // mkdtemp writes the final name over the X's in place, so it needs this writable string rather
    // than a temporary's constant text.
    std::string pattern = (std::filesystem::temp_directory_path() / "otter-bench-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (!made) return {};
    std::string root(made);
    std::vector<std::string> branches;
    // 7 branches of 6 leaves make 42, and with the 7 branches and the root that is 50 objects.
    for (int b = 0; b < 7; ++b) {
        std::vector<std::string> leaves;
        for (int l = 0; l < 6; ++l) leaves.push_back(CrateJson(fmt::format("Leaf{}", l)) + "}");
        branches.push_back(fmt::format(R"({}, "children": [{}]}})", CrateJson(fmt::format("Branch{}", b)),
                                       fmt::join(leaves, ",")));
    }
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the engine reads them.
    std::ofstream(root + "/catalog.json") << R"({"addresses": {"Crates": "Crates.json"}})";
    std::ofstream(root + "/Crates.json")
        << fmt::format(R"({}, "children": [{}]}})", CrateJson("Root"), fmt::join(branches, ","));
    return root;
}

void BM_InstantiateAndDestroy50(benchmark::State& state) {
    eng::Log::SetStderr(false);
    const std::string root = WriteAssets();
    eng::Engine engine({true, false});
    eng::ComponentRegistry::Register<Crate>("BenchCrate");
    eng::Assets::Initialize(root);
    engine.Tick(1.0 / 60.0);
    eng::SceneObject* first = eng::Assets::InstantiateNow("Crates");  // parses and holds the template
    if (!first) {
        state.SkipWithError("the bench template did not load");
        return;
    }
    eng::Assets::Release(first);
    // Frees the first instance before counting starts, so neither the parse nor this clean-up is
    // measured.
    engine.Tick(1.0 / 60.0);

    const uint64_t before = bench_support::AllocationCount();
    int64_t iterations = 0;
    for (auto _ : state) {
        eng::SceneObject* crates = eng::Assets::InstantiateNow("Crates");
        benchmark::DoNotOptimize(crates);
        eng::Assets::Release(crates);
        // Part of the measured work: without this frame, released instances would pile up from one
        // iteration to the next.
        engine.Tick(1.0 / 60.0);
        ++iterations;
    }
    state.counters["allocs_per_instance"] = static_cast<double>(bench_support::AllocationCount() - before) /
                                            static_cast<double>(iterations ? iterations : 1);
    // 50 is the object count of the template, so it must change together with the loops in
    // WriteAssets.
    state.SetItemsProcessed(iterations * 50);
    std::error_code ec;
    // With an error code passed in, a failed removal is ignored instead of throwing.
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_InstantiateAndDestroy50)->Unit(benchmark::kMicrosecond);

}  // namespace
