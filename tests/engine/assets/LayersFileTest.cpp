/*
 * Checks how a layers file fills the engine's layer names, sorting layers and ignored collision
 * pairs, both through Assets::Initialize on real files and through LayersFile::Apply on parsed
 * JSON. The central rule is all or nothing: a file with a mistake is reported by name and JSON
 * path, and the tables stay as they were. To show this, the tests load a known good file, apply a
 * bad one and compare the tables with the good file again. The tables are global to the process,
 * so the fixture resets them after each test.
 */
#include "engine/assets/LayersFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include "engine/assets/Assets.h"
#include "engine/core/Layers.h"
#include "support/Harness.h"

namespace {

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// call reads it. An existing file is replaced, which lets a test rewrite layers.json.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

constexpr const char* kGoodLayers =
    R"({"layers": {"Default": 0, "Player": 8, "Customer": 9}, "sortingLayers": ["Default", "Page", "Popup", "Top"],
        "ignoreCollisions": [["Player", "Customer"]]})";

// The tables of kGoodLayers, to see that a refused file left them alone.
void ExpectGoodLayers() {
    EXPECT_EQ(eng::Layers::NameToLayer("Player"), 8);
    // Sorting layers are numbered by their place in the list: Default 0, Page 1, Popup 2.
    EXPECT_EQ(eng::Layers::SortingLayerIndex("Popup"), 2);
    EXPECT_FALSE(eng::Layers::Collides(8, 9));
    // A pair the file does not list still collides, which shows that only Player against Customer
    // was switched off.
    EXPECT_TRUE(eng::Layers::Collides(8, 0));
}

class LayersFileTest : public ::testing::Test {
  protected:
    void TearDown() override { eng::Layers::ResetToDefaults(); }
    testing_support::Harness h;
};

TEST_F(LayersFileTest, InitializeReadsLayersAndLogsABrokenFileByFileAndPathWithoutChangingThem) {
    const std::string root = h.DataDir() + "/assets";
    // An output stream does not create folders, so this must come before the first WriteFile.
    std::filesystem::create_directories(root);
    WriteFile(root + "/catalog.json", R"({"addresses": {}})");
    WriteFile(root + "/layers.json", kGoodLayers);
    eng::Assets::Initialize(root);
    ExpectGoodLayers();
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 0);

    // The layer entry is valid and only the second name of the first pair is wrong. If the file
    // were applied piece by piece, its tables would replace parts of the good ones, and
    // ExpectGoodLayers would notice.
    WriteFile(root + "/layers.json", R"({"layers": {"Player": 8}, "ignoreCollisions": [["Player", 3]]})");
    eng::Assets::Initialize(root);
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error,
                                 "layers.json: /ignoreCollisions/0/1: expected string, got an integer"))
        << (h.Log().Lines().empty() ? "" : h.Log().Lines().back().text);
    // The log is not cleared between loads, so the count is a running total: one line for this
    // file, then 2 after the next one.
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 1);
    ExpectGoodLayers();

    // The trailing comma is at column 24, and the parser stops at the brace after it, column 25.
    WriteFile(root + "/layers.json", R"({"layers": {"Player": 8,}})");
    eng::Assets::Initialize(root);
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "layers.json: parse error at line 1, column 25"));
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 2);
    ExpectGoodLayers();
}

TEST_F(LayersFileTest, EveryMistakeNamesTheFileAndTheJsonPathAndChangesNothing) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"([])", "layers.json: /: expected object"},
        {R"({"layers": ["Player"]})", "layers.json: /layers: expected object of layer name → index"},
        {R"({"layers": {"Player": "8"}})", "layers.json: /layers/Player: expected integer, got a string"},
        {R"({"layers": {"Player": 16}})", "layers.json: /layers/Player: 16 is out of range 0..15"},
        {R"({"layers": {"Player": 8, "Seller": 8}})",
         "layers.json: /layers/Seller: layer 8 is already named 'Player'"},
        {R"({"layers": {"": 3}})", "layers.json: /layers/: a layer needs a name"},
        {R"({"sortingLayers": "Default"})", "layers.json: /sortingLayers: expected array, got a string"},
        {R"({"sortingLayers": ["Default", 2]})",
         "layers.json: /sortingLayers/1: expected string, got an integer"},
        {R"({"sortingLayers": []})", "layers.json: /sortingLayers: needs at least one sorting layer"},
        {R"({"sortingLayers": ["Default", "Page", "Page"]})",
         "layers.json: /sortingLayers/2: sorting layer 'Page' is listed twice"},
        {R"({"ignoreCollisions": [["Default"]]})",
         "layers.json: /ignoreCollisions/0: expected a pair of layer names"},
        {R"({"ignoreCollisions": [["Default", "Ghost"]]})",
         "layers.json: /ignoreCollisions/0/1: unknown layer 'Ghost'"},
        {R"({"layers": {"Player": 8}, "sortingLayer": ["Default"]})",
         "layers.json: /sortingLayer: unknown field 'sortingLayer' of the layers file"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The good tables are put back before each case, so a row that did change something cannot
        // affect the next one.
        ASSERT_TRUE(eng::LayersFile::Apply(nlohmann::json::parse(kGoodLayers), "layers.json", &error))
            << error;
        EXPECT_FALSE(eng::LayersFile::Apply(nlohmann::json::parse(c.json), "layers.json", &error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
        ExpectGoodLayers();
        // The error pointer is optional: with null the file is still refused, just without a
        // message.
        EXPECT_FALSE(eng::LayersFile::Apply(nlohmann::json::parse(c.json), "layers.json", nullptr)) << c.json;
    }
}

TEST_F(LayersFileTest, WhatTheFileLeavesOutKeepsTheDefaults) {
    std::string error;
    ASSERT_TRUE(eng::LayersFile::Apply(nlohmann::json::parse(R"({"layers": {"Player": 8, "UI": 6}})"),
                                       "layers.json", &error))
        << error;
    EXPECT_EQ(eng::Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(eng::Layers::NameToLayer("Player"), 8);
    EXPECT_EQ(eng::Layers::NameToLayer("UI"), 6) << "a moved default leaves its old index";
    // UI sits at index 5 by default. Naming it at 6 moves it rather than adding a second entry, so
    // 5 ends up without a name.
    EXPECT_EQ(eng::Layers::LayerToName(5), "");
    EXPECT_EQ(eng::Layers::SortingLayers(), std::vector<std::string>{"Default"});
    EXPECT_TRUE(eng::Layers::Collides(8, 6));
}

}  // namespace
