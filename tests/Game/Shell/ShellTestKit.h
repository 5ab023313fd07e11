#pragma once
// The real game booted headless from the repository's assets on the virtual clock: the boot scene, the
// game root's start-up and the game scene, with a fixed network start time and, optionally, a save file
// to start from (a second start of the same player).
//
//     shell_test::Game game;                 // fresh player
//     ASSERT_TRUE(game.BootToStage());       // runs until the stage of the save has arrived
//     game.Data().CurMode()->GetMoney() ...
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Game/Data/UserDataSystem.h"
#include "Game/RegisterGameComponents.h"
#include "Game/Shell/AdManager.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Shell/Joystick.h"
#include "Game/Shell/TimeSystem.h"
#include "Game/UI/LoadingBasic.h"
#include "engine/assets/Assets.h"
#include "engine/core/DateTime.h"
#include "engine/platform/Files.h"
#include "support/Harness.h"

namespace shell_test {

// The network start time of every test game (local).
inline const eng::DateTime kStartTime{2024, 3, 5, 12, 0, 0};

class Game {
  public:
    struct Options {
        std::optional<std::vector<uint8_t>> save;  // "Master.dat" to start from; none: a new player
        int assetLatencyFrames = 1;
        // Changes a copy of the assets folder (given its path) that the game then runs on.
        std::function<void(const std::string& assetsRoot)> editAssets;
    };

    Game() : Game(Options{}) {}
    explicit Game(Options options)
        : harness(testing_support::Harness::Options{options.assetLatencyFrames, 1.0 / 60.0, true}) {
        RegisterGameComponents();
        GameRoot::BeginBoot();  // whatever an earlier game of this process left
        if (options.editAssets) {
            assetsCopy = harness.DataDir() + "/assets";
            std::filesystem::copy(testing_support::Harness::AssetsDir(), assetsCopy,
                                  std::filesystem::copy_options::recursive);
            options.editAssets(assetsCopy);
            eng::Assets::Initialize(assetsCopy);
        }
        TimeSystem::Settings time;
        time.fixedStartTime = kStartTime;
        TimeSystem::SetSettings(time);
        if (options.save) {
            const bool written = eng::Files::WriteAtomic(SavePath(), *options.save);
            EXPECT_TRUE(written);
        }
    }
    ~Game() { TimeSystem::SetSettings({}); }

    testing_support::Harness& H() { return harness; }
    eng::LogCapture& Log() { return harness.Log(); }

    // Loads the boot scene, as the executable does once the catalog is read.
    void StartBoot() {
        if (bootStarted) return;
        bootStarted = true;
        harness.RunFrames(1);
        eng::Assets::LoadScene("Boot");
    }
    // Boots until the root exists (its start-up has begun); false when it never came.
    bool BootToRoot(int maxFrames = 60) {
        StartBoot();
        return harness.RunUntil([] { return GameRoot::GetInstance() != nullptr; }, maxFrames);
    }
    // Boots until the save has been read and the scene's stage has arrived.
    bool BootToStage(int maxFrames = 240) {
        StartBoot();
        return RunUntilStage(maxFrames);
    }
    // Runs until a registered mode has its stage.
    bool RunUntilStage(int maxFrames = 240) {
        return harness.RunUntil([this] { return Stage() != nullptr; }, maxFrames);
    }

    GameRoot* Root() const { return GameRoot::GetInstance(); }
    UserDataSystem& Data() const { return Root()->UserData(); }
    IUserDataMode& Mode() const { return *Data().CurMode(); }
    InGameTycoon* Tycoon() const {
        return Root() ? Root()->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
    }
    InGameStage* Stage() const {
        InGameTycoon* mode = Tycoon();
        return mode ? mode->curInGameStage.Get() : nullptr;
    }
    LoadingBasic* Cover() const { return Root() ? Root()->Loading.Get() : nullptr; }
    bool CoverUp() const { return Cover() && Cover()->IsShown(); }

    std::string SavePath() const { return eng::Files::PathInData(UserDataSystem::dataFileName); }
    // The bytes of the save file as it is now.
    std::vector<uint8_t> SaveBytes() const {
        std::optional<std::vector<uint8_t>> bytes = eng::Files::ReadAll(SavePath());
        EXPECT_TRUE(bytes.has_value()) << "no save file at " << SavePath();
        return bytes.value_or(std::vector<uint8_t>{});
    }
    // The app goes to the background (the quit path does this too).
    void GoToBackground() { harness.GetEngine().SetInBackground(true); }

    // Lines of the log that contain `fragment`.
    int CountLog(std::string_view fragment) {
        int n = 0;
        for (const auto& line : harness.Log().Lines())
            if (line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

  private:
    testing_support::Harness harness;
    std::string assetsCopy;  // inside the data folder, removed with it
    bool bootStarted = false;
};

// Edits of an assets copy: drops `address` from its catalog, or points it at a new file.
void RemoveAddress(const std::string& assetsRoot, const std::string& address);
void ReplaceFile(const std::string& assetsRoot, const std::string& address, const std::string& json);

}  // namespace shell_test
