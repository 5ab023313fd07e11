// The click-sound button: each click plays its key once; an empty or unknown key is silent.
#include <gtest/gtest.h>

#include <string>

#include "Game/RegisterGameComponents.h"
#include "Game/UI/Component/PlaySoundButtonClick.h"
#include "Quilmar/Scripts/SoundPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "support/Harness.h"
#include "support/TempAssetFolder.h"

namespace {

constexpr const char* kPlayer = R"({"type": "SoundPlayer", "soundDatas": [
  {"soundKey": "btn", "audioData": {"name": "btn", "voices": [
      {"wave": "square", "notes": [{"frequency": 880, "duration": 0.05}]}]}}]})";

class PlaySoundButtonClickTest : public testing::Test {
  protected:
    void SetUp() override {
        RegisterGameComponents();
        SoundPlayer::ResetInstance();
        // The template is added and mounted before the creation routine starts, so the instance
        // that appears already holds the "btn" sound.
        assets.Add("SoundPlayer", kPlayer);
        assets.Mount(0);
        h.RunFrames(1);
        h.GetEngine().StartRoutine(SoundPlayer::Create());
        ASSERT_TRUE(h.RunUntil([] { return SoundPlayer::Instance() != nullptr; }, 30));
    }
    void TearDown() override { SoundPlayer::ResetInstance(); }

    static eng::ui::Button* MakeButton(const std::string& key) {
        eng::SceneObject* object = eng::SceneObject::Create("Button");
        object->AddComponent<eng::ui::RectTransform>();
        auto* button = object->AddComponent<eng::ui::Button>();
        // The key is written after the component is added, and the tests click without running a
        // frame, so the component has to be ready for clicks as soon as it is made.
        object->AddComponent<PlaySoundButtonClick>()->keySound = key;
        return button;
    }
    // Counts sources and not distinct sounds: the same clip sounding twice gives 2. Empty slots
    // and sources that have finished are skipped.
    static int Playing() {
        int playing = 0;
        for (const auto& source : SoundPlayer::Instance()->CachedSources())
            if (source && source->IsPlaying()) ++playing;
        return playing;
    }

    testing_support::Harness h;
    testing_support::TempAssetFolder assets;
};

TEST_F(PlaySoundButtonClickTest, EachClickPlaysItsSound) {
    ASSERT_NE(SoundPlayer::Instance()->GetSoundData("btn"), nullptr);
    eng::ui::Button* button = MakeButton("btn");
    EXPECT_EQ(Playing(), 0);
    button->Click();
    ASSERT_EQ(Playing(), 1);
    // Compares with the very clip the player keeps under the key, so a source playing something
    // else would not pass.
    EXPECT_EQ(SoundPlayer::Instance()->CachedSources()[0]->Clip(),
              SoundPlayer::Instance()->GetSoundData("btn"));
    // No frame has passed, so the first play is still sounding. The count of 2 means the second
    // click took another source and did not restart the first.
    button->Click();
    EXPECT_EQ(Playing(), 2);
}

TEST_F(PlaySoundButtonClickTest, EmptyAndUnknownKeysAreSilent) {
    MakeButton("")->Click();
    MakeButton("no_such_sound")->Click();
    // One count covers both clicks; SetUp has made sure that a player exists, so the silence comes
    // from the keys.
    EXPECT_EQ(Playing(), 0);
}

}  // namespace
