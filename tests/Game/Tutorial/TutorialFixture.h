#pragma once
// The real game booted to stage 1 (past the first play, the cover gone) with small tutorial maps of the
// tests' own under the keys "2" to "5", so each step kind runs on a map of one or two steps:
//
//     tutorial_test::Booted game({{"2", tutorial_test::Map({tutorial_test::kWaitHalfSecond})}});
//     game.Start("2");                  // StartTutorial, then runs until the map has arrived
//
// Step objects are written as JSON children of the map root (Map); a test world target
// ("TutorialTest/WorldTarget": a box collider and a ClickCallback that counts) can be instantiated.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Game/Shell/ShellTestKit.h"
#include "Game/Tutorial/TutorialMap.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "support/InputDriver.h"

namespace tutorial_test {

// Counts the calls a template wires to it ("Count").
class TapCounter : public eng::Component {
  public:
    int count = 0;
    void Count() { ++count; }
};

inline void RegisterTestComponents() {
    eng::ComponentRegistry::Register<TapCounter>("TutorialTestTapCounter")
        .Method("Count", &TapCounter::Count);
}

// A map root whose children are `steps` (JSON objects), with a skip button last.
inline std::string Map(const std::vector<std::string>& steps) {
    std::string json = R"({"name": "TestMap",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     {"type": "Canvas", "overrideSorting": true, "sortingLayer": "Popup", "sortingOrder": 30000},
                     {"type": "TutorialMap"}],
      "children": [)";
    for (const std::string& step : steps) json += step + ",";
    json += R"({"name": "Skip",
       "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                       "sizeDelta": [200, 100]},
                      {"type": "Image", "raycastTarget": true},
                      {"type": "Button", "onClick": [{"target": ".", "component": "TutorialMap",
                                                      "method": "OnClickSkip"}]}]}]})";
    return json;
}

// A full-screen step object named `name` carrying `component`, inactive, with `children`.
inline std::string Step(const std::string& name, const std::string& component,
                        const std::string& children = "") {
    std::string json = R"({"name": ")" + name + R"(", "active": false, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, )" +
                       component + "]";
    if (!children.empty()) json += ", \"children\": [" + children + "]";
    return json + "}";
}

// A hidden full-screen child the steps' fields can point at.
inline std::string Panel(const std::string& name, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "active": false, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})" +
           (extra.empty() ? "" : ", " + extra) + "]}";
}

inline const std::string kWorldTarget = R"({"name": "WorldTarget",
  "components": [{"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true},
                 {"type": "ClickCallback", "OnCallback": [{"target": ".", "method": "Count"}]},
                 {"type": "TutorialTestTapCounter"}]})";

class Booted {
  public:
    using Maps = std::map<std::string, std::string>;

    explicit Booted(Maps maps = {}, std::optional<std::vector<uint8_t>> save = std::nullopt)
        : game(Options(std::move(maps), std::move(save))) {
        game.H().Input();  // the executable's input module
        booted = game.BootToStage();
        EXPECT_TRUE(booted) << "the stage never arrived";
        if (!booted) return;
        game.Data().AddRecordCount(Config::RecordCountKeys::Navi_Start, 1);
        game.Data().Language = Config::Language::en;
        booted = game.H().RunUntil([this] { return !game.CoverUp(); }, 600);
        EXPECT_TRUE(booted) << "the cover stayed up";
    }

    TutorialSystem& Tutorials() const { return game.Root()->TutorialSystem(); }
    testing_support::InputDriver& Fingers() { return game.H().Fingers(); }
    // StartTutorial(key) and frames until its map has arrived; false when it never did.
    bool Start(const std::string& key) {
        Tutorials().StartTutorial(key, false);
        return game.H().RunUntil([this] { return Tutorials().IsActive(); }, 30);
    }
    // The running map's runner, or null.
    TutorialMap* Map() const {
        const auto& maps = Tutorials().Active_ScenarioMap;
        eng::SceneObject* first = maps.empty() ? nullptr : maps.front().Get();
        return first ? first->GetComponent<TutorialMap>() : nullptr;
    }
    template <class T>
    T* Current() const {
        TutorialMap* map = Map();
        return map ? dynamic_cast<T*>(map->curEntity.Get()) : nullptr;
    }
    // A press and a release at `screen`, a few frames apart.
    void Tap(eng::Vec2 screen) {
        Fingers().Begin(0, screen);
        game.H().RunFrames(2);
        Fingers().End(0);
        game.H().RunFrames(2);
    }
    bool Ended() {
        return game.H().RunUntil([this] { return !Tutorials().IsActive(); }, 90);
    }

    shell_test::Game game;
    bool booted = false;

  private:
    static shell_test::Game::Options Options(Maps maps, std::optional<std::vector<uint8_t>> save) {
        RegisterTestComponents();
        shell_test::Game::Options options;
        options.save = std::move(save);
        options.editAssets = [maps](const std::string& root) {
            shell_test::ReplaceFile(root, "TutorialTest/WorldTarget", kWorldTarget);
            for (const auto& [key, json] : maps) shell_test::ReplaceFile(root, "Tutorial_" + key, json);
        };
        return options;
    }
};

}  // namespace tutorial_test
