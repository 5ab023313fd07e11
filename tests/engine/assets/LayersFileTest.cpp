#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Layers.h"
#include "support/Harness.h"
#include "support/TempAssetFolder.h"

TEST(AssetsLayersFile, InitializeReadsLayersAndRefusesABrokenFileWithoutChangingThem) {
    testing_support::Harness h;
    testing_support::TempAssetFolder assets;
    assets.Write(
        "layers.json",
        R"({"layers": {"Default": 0, "Player": 8, "Customer": 9}, "sortingLayers": ["Default", "Page", "Popup", "Top"],
                  "ignoreCollisions": [["Player", "Customer"]]})");
    eng::Layers::ResetToDefaults();
    assets.Mount();
    EXPECT_EQ(eng::Layers::NameToLayer("Player"), 8);
    EXPECT_EQ(eng::Layers::SortingLayerIndex("Popup"), 2);
    EXPECT_FALSE(eng::Layers::Collides(8, 9));
    EXPECT_TRUE(eng::Layers::Collides(8, 0));

    assets.Write("layers.json", R"({"layers": {"Player": 40}})");
    assets.Mount();
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "layers.json"));
    EXPECT_EQ(eng::Layers::NameToLayer("Player"), 8);  // unchanged
    eng::Layers::ResetToDefaults();
}
