// The docs gallery's tutorial shot: "Tutorial_1" as the player meets it when the grill display opens on
// stage 1, at its highlight of the next-stage button (tutorial_highlight_<en|ko>.png).
#include <gtest/gtest.h>

#include <string>

#include "Game/Tutorial/TutorialEntityClickWait.h"
#include "Game/Tutorial/TutorialMap.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "Game/UI/Gallery/GalleryFixture.h"
#include "Game/World/FacilityComponent.h"
#include "Game/World/InGameStage.h"

namespace {

// Opens a facility on the booted stage, waits for the tutorial this starts, taps past its
// introduction and takes a picture once it waits for a click. Booting, language and renderer come
// from ScreenGallery's SetUp; as a fixture of its own, this class does not repeat that suite's
// tests.
class TutorialScreenGallery : public gallery_test::ScreenGallery {};

TEST_P(TutorialScreenGallery, TutorialHighlight) {
    FacilityComponent* grill = game->Stage()->FindFacility(5);  // the grilled red snapper display
    ASSERT_NE(grill, nullptr);
    grill->OpenFacility();
    TutorialSystem& tutorials = game->Root()->TutorialSystem();
    ASSERT_TRUE(game->H().RunUntil([&] { return tutorials.IsActive("1"); }, 60));
    game->H().RunSeconds(0.5);
    game->H().Tap({540.f, 1000.f});  // past the introduction
    // Polled on each check, so every link may still be absent: no active map, an expired
    // reference, no TutorialMap on it, or a current entity of another type. Each of these gives
    // false and the wait goes on.
    auto highlighted = [&] {
        eng::SceneObject* map =
            tutorials.Active_ScenarioMap.empty() ? nullptr : tutorials.Active_ScenarioMap[0].Get();
        TutorialMap* runner = map ? map->GetComponent<TutorialMap>() : nullptr;
        return runner && dynamic_cast<TutorialEntityClickWait*>(runner->curEntity.Get()) != nullptr;
    };
    ASSERT_TRUE(game->H().RunUntil(highlighted, 60));
    game->H().RunSeconds(1.0);
    renderer.OnRender();
    game->H().RunFrames(1);
    renderer.OnRender();
    // Written out instead of calling Shoot, which joins name and language with a hyphen; this file
    // name uses an underscore, as in tutorial_highlight_ko.
    EXPECT_FALSE(game->H()
                     .Screenshot(std::string("tutorial_highlight_") + gallery_test::LanguageName(GetParam()))
                     .empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialScreenGallery,
                         ::testing::Values(Config::Language::en, Config::Language::ko),
                         [](const ::testing::TestParamInfo<Config::Language>& info) {
                             return std::string(gallery_test::LanguageName(info.param));
                         });

}  // namespace
