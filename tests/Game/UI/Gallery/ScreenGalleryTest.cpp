// The docs gallery: the HUD in play and every popup, in English, Korean and Japanese. Each case also
// checks that its screen opened. scripts/make-gallery.sh writes the shots into docs/gallery.
#include <gtest/gtest.h>

#include <string>

#include "Game/Data/UserDataSystem.h"
#include "Game/UI/Gallery/GalleryFixture.h"
#include "Game/UI/Popup/PopupConversation.h"
#include "Game/UI/Popup/PopupDragTuto.h"
#include "Game/UI/Popup/PopupNextStage.h"
#include "Game/UI/Popup/PopupOfflineReward.h"
#include "Game/UI/Popup/PopupOption.h"
#include "Game/UI/Popup/PopupToastmessage.h"
#include "Game/UI/Popup/PopupUpgrade.h"
#include "Game/UI/Popup/PopupVehicle.h"
#include "Game/World/FacilityComponent.h"
#include "Game/World/InGameStage.h"
#include "Quilmar/Table/Define/Localize.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/Utility/LocalizeExtention.h"

namespace gallery_test {
namespace {

// A stage a little way in: every facility open, money to spend, so rows and buttons show their states.
void OpenEverything(shell_test::Game& game) {
    InGameStage* stage = game.Stage();
    // A failed ASSERT leaves just this helper; the failure is recorded, but the calling test goes
    // on.
    ASSERT_NE(stage, nullptr);
    for (const eng::Ref<FacilityComponent>& facility : stage->FacilityList)
        if (FacilityComponent* f = facility.Get()) f->OpenFacility();
    game.Data().SetReward(1, 1, eng::BigInteger(1400), true);
}

// Takes the line from the game's Localize table, so the picture shows authored text and not a
// literal kept here.
std::string Text(const char* key) {
    return Quilmar::LocalizeExtention::GetString(Quilmar::Tables::Find<Quilmar::Localize>(), key);
}

TEST_P(ScreenGallery, HudInPlay) {
    OpenEverything(*game);
    // The HUD is already up after the boot, so nothing is opened; five seconds of play go by
    // before the picture instead of the default one.
    Shoot("hud-in-play", 5.0);
}

TEST_P(ScreenGallery, UpgradePopupFoods) {
    OpenEverything(*game);
    // Open runs this action when the popup loads and then waits until it is shown. A null result
    // ends the test here, before a picture without the popup could be written. Init comes before
    // the click handler that selects the list.
    ASSERT_NE(Open<PopupUpgrade>([](PopupUpgrade* p) {
                  p->Init();
                  p->OnClickProduct();
              }),
              nullptr);
    Shoot("upgrade-foods");
}

TEST_P(ScreenGallery, UpgradePopupShop) {
    OpenEverything(*game);
    // The same popup as in the foods shot, switched to its other list by the other click handler.
    ASSERT_NE(Open<PopupUpgrade>([](PopupUpgrade* p) {
                  p->Init();
                  p->OnClickFacility();
              }),
              nullptr);
    Shoot("upgrade-shop");
}

TEST_P(ScreenGallery, NextStagePopup) {
    OpenEverything(*game);
    ASSERT_NE(Open<PopupNextStage>([](PopupNextStage* p) { p->Init(); }), nullptr);
    Shoot("next-stage");
}

TEST_P(ScreenGallery, OfflineRewardPopup) {
    OpenEverything(*game);
    // 2 * 3600 + 15 * 60 is 8100, two and a quarter hours in seconds.
    ASSERT_NE(Open<PopupOfflineReward>([](PopupOfflineReward* p) { p->Set(2 * 3600 + 15 * 60); }), nullptr);
    Shoot("offline-reward");
}

TEST_P(ScreenGallery, OptionPopup) {
    // Without a load action Open gets an empty function, which it tests before calling. The stage
    // also stays as booted, since OpenEverything is not called.
    ASSERT_NE(Open<PopupOption>(), nullptr);
    Shoot("options");
}

TEST_P(ScreenGallery, ToastOverThePlay) {
    // A fixed folder in the text, so the shot stays the same from run to run.
    const std::string text = Quilmar::LocalizeExtention::GetFormat(Quilmar::Tables::Find<Quilmar::Localize>(),
                                                                   UserDataSystem::kSavingStoppedTextKey,
                                                                   "~/.local/share/otter-shop");
    // The text is captured by value, so the action owns its copy whenever the screen system runs
    // it.
    ASSERT_NE(Open<PopupToastmessage>([text](PopupToastmessage* t) { t->Show("", text); }), nullptr);
    // Settles for 0.6 s, less than the default, so the toast is caught earlier in its showing.
    Shoot("toast", 0.6);
}

TEST_P(ScreenGallery, ConversationPopup) {
    ASSERT_NE(Open<PopupConversation>([](PopupConversation* p) {
                  p->Set(Text("str_tutorial_char"), PopupConversation::OtterType::Happy);
              }),
              nullptr);
    Shoot("conversation");
}

TEST_P(ScreenGallery, DragHintPopup) {
    ASSERT_NE(Open<PopupDragTuto>(), nullptr);
    Shoot("drag-hint");
}

TEST_P(ScreenGallery, VehicleOfferPopup) {
    ASSERT_NE(Open<PopupVehicle>([](PopupVehicle* p) { p->Init(); }), nullptr);
    Shoot("vehicle-offer");
}

// Ten tests in three languages make 30 cases, and each boots a game of its own in SetUp.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenGallery,
                         testing::Values(Config::Language::en, Config::Language::ko, Config::Language::ja),
                         [](const testing::TestParamInfo<Config::Language>& info) {
                             // The name ends the test's name, as in HudInPlay/ko, and must be
                             // unique within the suite. LanguageName falls back to "en", so a
                             // further language needs its own case there first.
                             return std::string(LanguageName(info.param));
                         });

}  // namespace
}  // namespace gallery_test
