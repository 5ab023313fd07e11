// The options popup played through taps: the sound switches reach the sound player and the save file
// and come back after a restart; a language pick rewrites every label the player sees, those of popups
// made before a scene release included; the list shows the saved language; a closing popup takes no
// more input.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Game/Shell/InGameSystem.h"
#include "Game/UI/Component/ToggleController.h"
#include "Game/UI/Popup/PopupConversation.h"
#include "Game/UI/Popup/PopupDragTuto.h"
#include "Game/UI/Popup/PopupOption.h"
#include "Game/UI/Popup/PopupToastmessage.h"
#include "Game/UI/Popup/PopupVehicle.h"
#include "Game/UI/Popup/SmallPopupTestKit.h"
#include "Quilmar/Scripts/SoundPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using small_popup_test::Booted;

// Taps a switch and runs until its slide has ended.
void Flip(Booted& game, ToggleController& toggle) {
    game.H().Tap(toggle.GetSceneObject());
    ASSERT_TRUE(game.H().RunUntil([&] { return !toggle.IsSwitching(); }, 60)) << "the slide never ended";
}

bool MusicMuted() {
    const eng::audio::AudioSource* music = SoundPlayer::Instance()->BGMSourceNow();
    return music && music->Mute();
}

// Every visible label of `screen` shows its key's text in the current language.
void ExpectLabelsInCurrentLanguage(const Quilmar::UIBase& screen) {
    const std::vector<LocalizeString*> labels = Booted::VisibleLabels(screen);
    EXPECT_FALSE(labels.empty()) << screen.GetSceneObject().Name() << " shows no localized label";
    for (LocalizeString* label : labels)
        EXPECT_EQ(label->GetComponent<eng::ui::Text>()->GetText(), Booted::Localized(label->keyLocalize))
            << screen.GetSceneObject().Name() << "/" << label->GetSceneObject().Name();
}

TEST(PopupOption, SwitchesReachTheSoundPlayerAndTheSaveAndComeBackAfterARestart) {
    std::vector<uint8_t> saved;
    {
        Booted game;
        ASSERT_TRUE(game.booted);
        PopupOption* option = game.OpenAndShow<PopupOption>();
        ASSERT_NE(option, nullptr);
        ToggleController& sound = *option->SoundToggle;
        ToggleController& music = *option->MusicToggle;
        EXPECT_TRUE(sound.isOn && music.isOn) << "a new player hears both";

        Flip(game, sound);
        EXPECT_FALSE(sound.isOn);
        EXPECT_FALSE(game.game.Data().Effect);
        EXPECT_FALSE(SoundPlayer::Instance()->SoundOn());
        Flip(game, music);
        EXPECT_FALSE(music.isOn);
        EXPECT_FALSE(game.game.Data().Bgm);
        EXPECT_TRUE(MusicMuted());
        // Nothing but the switches asks for a save now: the file holds them only through their request.
        game.H().RunSeconds(0.4);
        saved = game.game.SaveBytes();
    }
    Booted again({.game = {.save = saved}});
    ASSERT_TRUE(again.booted);
    EXPECT_FALSE(SoundPlayer::Instance()->SoundOn()) << "the start-up applies the saved options";
    EXPECT_TRUE(MusicMuted());
    PopupOption* option = again.OpenAndShow<PopupOption>();
    ASSERT_NE(option, nullptr);
    EXPECT_FALSE(option->SoundToggle->isOn);
    EXPECT_FALSE(option->MusicToggle->isOn);
    EXPECT_LT(option->SoundToggle->handle->AnchoredPosition().x, 0.f) << "the knob rests at the off stop";
    Flip(again, *option->MusicToggle);
    EXPECT_TRUE(again.game.Data().Bgm);
    EXPECT_FALSE(MusicMuted());
}

// Every small popup is made once and cached before the game scene is released (the scene's own labels
// go with it); the language picked afterwards reaches the labels of the open popup at the end of the
// pick's frame, and those of the cached ones when they show again.
TEST(PopupOption, APickedLanguageRewritesEveryVisibleLabelOfPopupsMadeBeforeASceneRelease) {
    Booted game;
    ASSERT_TRUE(game.booted);
    game.game.Data().Language = Config::Language::en;
    std::vector<Quilmar::UIBase*> cached;
    cached.push_back(game.OpenAndShow<PopupVehicle>([](PopupVehicle* p) { p->Init(); }));
    cached.push_back(game.OpenAndShow<PopupConversation>(
        [](PopupConversation* p) { p->Set("Hello", PopupConversation::OtterType::Happy); }));
    cached.push_back(game.OpenAndShow<PopupDragTuto>());
    for (Quilmar::UIBase* screen : cached) {
        ASSERT_NE(screen, nullptr);
        screen->Hide();
        ASSERT_TRUE(game.RunUntilGone(screen));
    }
    bool reloaded = false;
    game.game.Root()->InGameSystem().SceneSystem().ChangeScene(InGameType::Main, [&] { reloaded = true; });
    ASSERT_TRUE(game.H().RunUntil([&] { return reloaded && game.game.Stage(); }, 240));

    PopupOption* option = game.OpenAndShow<PopupOption>();
    ASSERT_NE(option, nullptr);
    ExpectLabelsInCurrentLanguage(*option);
    std::map<const LocalizeString*, std::string> english;
    for (LocalizeString* label : Booted::VisibleLabels(*option))
        english[label] = label->GetComponent<eng::ui::Text>()->GetText();

    eng::ui::Dropdown& list = *option->langDropdown;
    game.H().Tap(list.GetSceneObject());
    ASSERT_TRUE(list.IsExpanded());
    ASSERT_EQ(list.ListObject()->Children().size(), 3u);
    game.H().Tap(*list.ListObject()->Children()[2]);
    EXPECT_EQ(game.game.Data().Language, Config::Language::ja);
    EXPECT_EQ(list.CaptionText()->GetText(), "日本語");
    ExpectLabelsInCurrentLanguage(*option);
    for (const auto& [label, before] : english)
        EXPECT_NE(label->GetComponent<eng::ui::Text>()->GetText(), before) << label->keyLocalize;

    option->Hide();
    ASSERT_TRUE(game.RunUntilGone(option));
    cached = {game.OpenAndShow<PopupVehicle>([](PopupVehicle* p) { p->Init(); })};
    for (Quilmar::UIBase* screen : cached) {
        ASSERT_NE(screen, nullptr);
        ExpectLabelsInCurrentLanguage(*screen);
    }
    PopupDragTuto* hint = game.OpenAndShow<PopupDragTuto>();
    ASSERT_NE(hint, nullptr);
    ExpectLabelsInCurrentLanguage(*hint);
    PopupConversation* talk = game.OpenAndShow<PopupConversation>();
    ASSERT_NE(talk, nullptr);
    ExpectLabelsInCurrentLanguage(*talk);
}

// The list shows the player's language at every opening: ja 2, ko 1, anything else English.
TEST(PopupOption, TheListShowsTheSavedLanguageAndEnglishForAnyOther) {
    Booted game;
    ASSERT_TRUE(game.booted);
    struct Case {
        Config::Language saved;
        int entry;
        const char* caption;
    };
    const Case cases[] = {{Config::Language::ja, 2, "日本語"},
                          {Config::Language::en, 0, "English"},
                          {Config::Language::ko, 1, "한국어"},
                          {static_cast<Config::Language>(7), 0, "English"}};
    for (const Case& c : cases) {
        game.game.Data().Language = c.saved;
        PopupOption* option = game.OpenAndShow<PopupOption>();
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->langDropdown->Value(), c.entry) << static_cast<int>(c.saved);
        EXPECT_EQ(option->langDropdown->CaptionText()->GetText(), c.caption);
        option->Hide();
        ASSERT_TRUE(game.RunUntilGone(option));
    }
}

// A switch tapped just before the close still flips, with its option, once the popup is gone.
TEST(PopupOption, ASlideCutOffByTheCloseStillFlipsTheSwitch) {
    Booted game;
    ASSERT_TRUE(game.booted);
    PopupOption* option = game.OpenAndShow<PopupOption>();
    ASSERT_NE(option, nullptr);
    game.H().Tap(option->MusicToggle->GetSceneObject());
    ASSERT_TRUE(option->MusicToggle->IsSwitching());
    option->GetSceneObject().SetActive(false);
    EXPECT_FALSE(option->MusicToggle->IsSwitching());
    EXPECT_FALSE(option->MusicToggle->isOn);
    EXPECT_FALSE(game.game.Data().Bgm);
    EXPECT_TRUE(MusicMuted());
}

// From the start of the close nothing on the popup acts: not a switch tapped during the hide animation,
// not the language list left open when code closes the popup.
TEST(PopupOption, AClosingPopupTakesNoMoreInput) {
    Booted game;
    ASSERT_TRUE(game.booted);
    PopupOption* option = game.OpenAndShow<PopupOption>();
    ASSERT_NE(option, nullptr);
    game.H().Tap(option->closeBtn->GetSceneObject());
    ASSERT_TRUE(option->IsHiding());
    game.H().Tap(option->SoundToggle->GetSceneObject());
    ASSERT_TRUE(game.RunUntilGone(option));
    EXPECT_TRUE(option->SoundToggle->isOn);
    EXPECT_FALSE(option->SoundToggle->IsSwitching());
    EXPECT_TRUE(game.game.Data().Effect);

    game.game.Data().Language = Config::Language::en;
    option = game.OpenAndShow<PopupOption>();
    ASSERT_NE(option, nullptr);
    eng::ui::Dropdown& list = *option->langDropdown;
    game.H().Tap(list.GetSceneObject());
    ASSERT_TRUE(list.IsExpanded());
    const eng::Vec2 japanese = testing_support::Harness::ScreenCentre(*list.ListObject()->Children()[2]);
    game.UI().CloseUI<PopupOption>();
    game.H().Tap(japanese);
    EXPECT_FALSE(list.IsExpanded());
    ASSERT_TRUE(game.RunUntilGone(option));
    EXPECT_EQ(game.game.Data().Language, Config::Language::en);
}

}  // namespace
