// Localized labels: their text follows the player's language, and a label that outlives a scene release
// (the cached HUD and popups under the persistent screen roots) still follows a language change.
#include <gtest/gtest.h>

#include <string>

#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/ShellTestKit.h"
#include "Game/UI/Component/LocalizeString.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

class LocalizeStringTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(game.BootToStage()) << "the stage never arrived"; }

    // A label with `key`; under the HUD root when `persistent`, else in the game scene.
    eng::ui::Text* MakeLabel(const char* name, const char* key, bool persistent) {
        eng::SceneObject* object = eng::SceneObject::Create(name);
        if (persistent) object->GetTransform().SetParent(game.Root()->UISystem().HUDUIRootT(), false);
        object->AddComponent<eng::ui::RectTransform>();
        auto* text = object->AddComponent<eng::ui::Text>();
        object->AddComponent<LocalizeString>()->keyLocalize = key;
        return text;
    }

    shell_test::Game game;
};

TEST_F(LocalizeStringTest, LabelsFollowTheLanguageAcrossASceneRelease) {
    game.Data().Language = Config::Language::en;
    const eng::Ref<eng::ui::Text> kept(MakeLabel("Kept", "str_error", true));
    const eng::Ref<eng::ui::Text> released(MakeLabel("Released", "str_time_second", false));
    const eng::Ref<eng::ui::Text> unknown(MakeLabel("Unknown", "no_such_key", true));
    game.H().RunFrames(2);
    EXPECT_EQ(kept->GetText(), "Error");
    EXPECT_EQ(released->GetText(), "s");
    EXPECT_EQ(unknown->GetText(), "empty!!no_such_key");

    bool reloaded = false;
    game.Root()->InGameSystem().SceneSystem().ChangeScene(InGameType::Main, [&] { reloaded = true; });
    ASSERT_TRUE(game.H().RunUntil([&] { return reloaded; }, 60));
    game.H().RunFrames(2);
    EXPECT_EQ(released.Get(), nullptr) << "the scene's label went with its scene";

    game.Data().Language = Config::Language::ja;
    LocalizeString::RefreshAll();
    EXPECT_EQ(kept->GetText(), "エラー");
    game.Data().Language = Config::Language::ko;
    LocalizeString::RefreshAll();
    EXPECT_EQ(kept->GetText(), "오류");
    for (const eng::Ref<LocalizeString>& label : LocalizeString::Localizelist)
        EXPECT_NE(label.Get(), nullptr) << "a released label stayed listed";

    // Text a screen writes itself goes in unchanged (tags included).
    kept->GetSceneObject().GetComponent<LocalizeString>()->SetText("<color=#FF0000>7</color>");
    EXPECT_EQ(kept->GetText(), "<color=#FF0000>7</color>");
}

}  // namespace
