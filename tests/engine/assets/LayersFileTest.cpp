#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include "engine/assets/Assets.h"
#include "engine/core/Layers.h"
#include "support/Harness.h"

namespace {
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
}  // namespace

TEST(AssetsLayersFile, InitializeReadsLayersAndRefusesABrokenFileWithoutChangingThem) {
    testing_support::Harness h;
    const std::string root = h.DataDir() + "/assets";
    std::filesystem::create_directories(root);
    WriteFile(root + "/catalog.json", R"({"addresses": {}})");
    WriteFile(root + "/layers.json",
              R"({"layers": {"Default": 0, "Player": 8, "Customer": 9}, "sortingLayers": ["Default", "Page", "Popup", "Top"],
                  "ignoreCollisions": [["Player", "Customer"]]})");
    eng::Layers::ResetToDefaults();
    eng::Assets::Initialize(root);
    EXPECT_EQ(eng::Layers::NameToLayer("Player"), 8);
    EXPECT_EQ(eng::Layers::SortingLayerIndex("Popup"), 2);
    EXPECT_FALSE(eng::Layers::Collides(8, 9));
    EXPECT_TRUE(eng::Layers::Collides(8, 0));

    WriteFile(root + "/layers.json", R"({"layers": {"Player": 40}})");
    eng::Assets::Initialize(root);
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "layers.json"));
    EXPECT_EQ(eng::Layers::NameToLayer("Player"), 8);  // unchanged
    eng::Layers::ResetToDefaults();
}
