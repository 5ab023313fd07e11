// What the player sees of the small popups, drawn headless over the real stage at game size in each
// language: the options, the vehicle offer, the toast, the conversation and the drag hint. Each frame is
// kept as PNG (popup_<name>_<language>.png; in OTTER_SCREENSHOT_DIR when set); a few probes check the
// cream cards and the coloured controls are where the layout puts them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "Game/Shell/RenderedGameTest.h"
#include "Game/UI/Component/LocalizeString.h"
#include "Game/UI/Component/ToggleController.h"
#include "Game/UI/Popup/PopupConversation.h"
#include "Game/UI/Popup/PopupDragTuto.h"
#include "Game/UI/Popup/PopupOption.h"
#include "Game/UI/Popup/PopupToastmessage.h"
#include "Game/UI/Popup/PopupVehicle.h"
#include "Game/UI/Popup/SmallPopupTestKit.h"
#include "Quilmar/Table/Define/Localize.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/gfx/GfxTestSupport.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using eng::Vec2;
using small_popup_test::Booted;

struct Language {
    Config::Language value;
    const char* name;
};
void PrintTo(const Language& language, std::ostream* out) {
    *out << language.name;
}

class SmallPopupsLook : public camera_test::RenderedGameTest, public testing::WithParamInterface<Language> {
  protected:
    void SetUp() override {
        RenderedGameTest::SetUp();
        if (HasFatalFailure()) return;
        game->game.Data().Language = GetParam().value;
        LocalizeString::RefreshAll();
    }

    Quilmar::UISystem& UI() { return game->game.Root()->UISystem(); }

    // Opens T with `onLoad`, waits for its show, draws the frame and keeps it as PNG.
    template <class T>
    T* OpenAndDraw(const std::string& name, std::function<void(T*)> onLoad = {}) {
        UI().OpenUI<T>(std::move(onLoad));
        T* screen = nullptr;
        EXPECT_TRUE(game->H().RunUntil([&] { return Booted::IsShown(screen = UI().GetUI<T>()); }, 120));
        game->H().RunFrames(2);
        if (screen) {
            // The popup covers the screen it is opened on, from corner to corner.
            const auto corners = screen->template GetComponent<eng::ui::RectTransform>()->WorldCorners();
            EXPECT_EQ(corners[0], (Vec2{0.f, 0.f})) << name;
            EXPECT_EQ(corners[2], (Vec2{1080.f, 1920.f})) << name;
        }
        Draw(name);
        return Booted::IsShown(screen) ? screen : nullptr;
    }
    // Draws the current frame and keeps it as PNG.
    void Draw(const std::string& name) {
        renderer.OnRender();
        std::string error;
        EXPECT_TRUE(renderer.ReadFrame(frame, &error)) << error;
        EXPECT_FALSE(game->H().Screenshot("popup_" + name + "_" + GetParam().name).empty());
    }
    void Close(Quilmar::UIBase* screen) {
        screen->Hide();
        EXPECT_TRUE(game->H().RunUntil([&] { return Booted::IsGone(screen); }, 120));
    }

    // The colour drawn at `offset` logical px from the centre of `element`.
    Rgb AtElement(const eng::SceneObject& element, Vec2 offset = {}) const {
        const Vec2 at = testing_support::Harness::ScreenCentre(element) + offset;
        const uint32_t rgba = gfx_test::PixelAtScreen(frame, static_cast<int>(at.x * kOutputPerLogical),
                                                      static_cast<int>(at.y * kOutputPerLogical));
        return {static_cast<int>((rgba >> 24) & 0xFF), static_cast<int>((rgba >> 16) & 0xFF),
                static_cast<int>((rgba >> 8) & 0xFF)};
    }
    static bool IsCream(Rgb c) { return c.r > 225 && c.g > 205 && c.b > 170 && c.r >= c.b; }

    eng::gfx::Image frame;
};

TEST_P(SmallPopupsLook, EachPopupIsACreamCardWithItsControls) {
    PopupOption* option = OpenAndDraw<PopupOption>("option");
    ASSERT_NE(option, nullptr);
    EXPECT_TRUE(IsCream(
        AtElement(option->GetSceneObject().GetTransform().Find("Panel")->GetSceneObject(), {0, -350})))
        << "the options card";
    const Rgb track = AtElement(option->SoundToggle->GetSceneObject(), {-30, 40});
    EXPECT_GT(track.g, track.r + 40) << "a switch that is on is green";
    // The music switched off and the language list open.
    game->H().Tap(option->MusicToggle->GetSceneObject());
    ASSERT_TRUE(game->H().RunUntil([&] { return !option->MusicToggle->IsSwitching(); }, 60));
    game->H().Tap(option->langDropdown->GetSceneObject());
    ASSERT_TRUE(option->langDropdown->IsExpanded());
    Draw("option_list");
    const Rgb off = AtElement(option->MusicToggle->GetSceneObject(), {30, 40});
    EXPECT_LT(off.g, off.r + 20) << "a switch that is off is not green";
    const size_t other = static_cast<size_t>(option->langDropdown->Value() + 1) % 3;  // not the picked one
    EXPECT_TRUE(IsCream(AtElement(*option->langDropdown->ListObject()->Children()[other], {0, 30})))
        << "the list's entries";
    game->H().Tap(option->langDropdown->GetSceneObject());  // the blocker closes the list
    Close(option);

    PopupVehicle* offer = OpenAndDraw<PopupVehicle>("vehicle", [](PopupVehicle* p) { p->Init(); });
    ASSERT_NE(offer, nullptr);
    const Rgb cash = AtElement(offer->CashBtn->GetSceneObject(), {-150, 40});
    EXPECT_GT(cash.b, cash.r + 60) << "the cash button is blue";
    const Rgb ad = AtElement(offer->AdBtn->GetSceneObject(), {150, 40});
    EXPECT_GT(ad.g, ad.r + 60) << "the ad button is green";
    Close(offer);

    // The longest message it gets: saving stopped, with the data folder's path.
    PopupToastmessage* toast = OpenAndDraw<PopupToastmessage>("toast", [this](PopupToastmessage* t) {
        t->Show("", game->game.Data().SavingStoppedText(Quilmar::Tables::Find<Quilmar::Localize>()));
    });
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(IsCream(AtElement(toast->closeBtn->GetSceneObject(), {420, 80}))) << "the toast's card";
    EXPECT_GT(testing_support::Harness::ScreenCentre(toast->closeBtn->GetSceneObject()).y, 1500.f)
        << "near the top";
    Close(toast);

    PopupConversation* talk = OpenAndDraw<PopupConversation>("conversation", [](PopupConversation* p) {
        p->Set(Booted::Localized("food_01"), PopupConversation::OtterType::Happy);
    });
    ASSERT_NE(talk, nullptr);
    EXPECT_TRUE(IsCream(AtElement(talk->ConversationText->GetSceneObject(), {-250, -140})))
        << "the speech box";
    EXPECT_LT(testing_support::Harness::ScreenCentre(talk->ConversationText->GetSceneObject()).y, 700.f)
        << "at the bottom";
    Close(talk);

    PopupDragTuto* hint = OpenAndDraw<PopupDragTuto>("dragtuto");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(
        IsCream(AtElement(hint->GetSceneObject().GetTransform().Find("Panel")->GetSceneObject(), {0, -130})))
        << "the hint's card";
    Close(hint);
}

INSTANTIATE_TEST_SUITE_P(Languages, SmallPopupsLook,
                         testing::Values(Language{Config::Language::en, "en"},
                                         Language{Config::Language::ko, "ko"},
                                         Language{Config::Language::ja, "ja"}),
                         [](const testing::TestParamInfo<Language>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
