#pragma once
// The first-play guidance on the real game: booted headless on a fresh save (stage 1, first play), the
// input module there from the start, the cover gone. It closes the drag hint with a tap (which starts the
// guidance), closes the otter's lines with a tap and reads what the guidance shows: the arrow and its
// target, the joystick's lock, the line's text. The world events are made as the player makes them:
// standing on an unlock spot with money, at the fishing spot, at the bucket, at the counter.
//
//     navi_test::Guided g;
//     ASSERT_TRUE(g.StartGuidance());
//     EXPECT_EQ(g.CloseLine(), g.Text("food_01"));
#include <gtest/gtest.h>

#include <string>

#include "Game/Shell/CameraInputKit.h"
#include "Game/Systems/NaviSystem.h"
#include "Game/UI/Popup/PopupConversation.h"
#include "Game/UI/Popup/PopupDragTuto.h"
#include "Game/UI/Popup/SmallPopupTestKit.h"
#include "Game/World/FacilityComponent.h"
#include "Game/World/FishRoomComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/OtterBase.h"
#include "Quilmar/UI/Base/WorldUI/ArrowNaviUI.h"
#include "engine/ui/Text.h"

namespace navi_test {

using Type = NaviSystem::NaviType;
inline constexpr int kCounter = 1000;
inline constexpr int kRack = 1;
inline constexpr int kFishRoom = 101;
inline const eng::Vec3 kAway{-40.f, -40.f, 0.f};

class Guided {
  public:
    explicit Guided(small_popup_test::BootOptions options = {.pastFirstPlay = false}) : booted(options) {}

    bool Booted() const { return booted.booted; }
    testing_support::Harness& H() { return booted.H(); }
    shell_test::Game& G() { return booted.game; }
    NaviSystem& Navi() { return G().Root()->NaviSystem(); }
    Quilmar::UISystem& UI() { return booted.UI(); }
    InGameStage* Stage() { return G().Stage(); }
    OtterBase* Player() { return G().Tycoon() ? G().Tycoon()->GetPlayer() : nullptr; }
    bool Locked() { return G().Root()->GetJoyStick()->IsLock; }
    static std::string Text(const std::string& key) { return small_popup_test::Booted::Localized(key); }

    // Waits for the drag hint and taps it away; whether the hint came and closed.
    bool StartGuidance() {
        PopupDragTuto* hint = nullptr;
        if (!H().RunUntil(
                [&] { return small_popup_test::Booted::IsShown(hint = UI().GetUI<PopupDragTuto>()); }, 240))
            return false;
        H().Tap(camera_test::kStickPoint);
        return booted.RunUntilGone(hint);
    }

    // The otter's line on screen once its show has finished; null when none comes within `seconds`.
    PopupConversation* WaitLine(double seconds = 5.0) {
        PopupConversation* line = nullptr;
        H().RunUntil(
            [&] { return small_popup_test::Booted::IsShown(line = UI().GetUI<PopupConversation>()); },
            static_cast<int>(seconds * 60));
        return small_popup_test::Booted::IsShown(line) ? line : nullptr;
    }
    // Waits for the line, taps it away and gives its text ("" when none came or it never closed).
    std::string CloseLine() {
        PopupConversation* line = WaitLine();
        if (!line) return "";
        const std::string text = line->ConversationText->GetText();
        H().Tap(camera_test::kWorldPoint);
        return booted.RunUntilGone(line) ? text : "";
    }
    bool LineShown() { return small_popup_test::Booted::IsShown(UI().GetUI<PopupConversation>()); }

    ArrowNaviUI* Arrow() { return Navi().NaviUI.Get(); }
    bool ArrowShown() { return Arrow() && Arrow()->GetSceneObject().ActiveSelf(); }
    // What the shown arrow follows; null when it is hidden.
    eng::Transform* ArrowTarget() { return ArrowShown() ? Arrow()->Target() : nullptr; }

    FacilityComponent* Facility(int idx) { return Stage()->FindFacility(idx); }
    FishRoomComponent* Room() { return dynamic_cast<FishRoomComponent*>(Facility(kFishRoom)); }
    eng::Transform* UnlockSpot(int idx) {
        return &Facility(idx)->GetContentsOpenComponentTr()->GetTransform();
    }

    // The player walks to `at` and lets go of the stick (which stands it idle, ending a fishing).
    void PlaceAt(eng::Vec3 at) {
        Player()->GetTransform().SetPosition(at);
        Player()->PlayAnimation(OtterBase::OtterState::Idle, "idle", true);
        H().RunFrames(2);
    }
    void PlaceAt(const eng::Transform& where) { PlaceAt(where.Position()); }
    // Stands on the facility's unlock spot with the money it costs until it opens, then steps away.
    bool OpenThroughSpot(int idx) {
        G().Mode().SetMoney(G().Mode().GetMoney().Value() + eng::BigInteger(1000));
        PlaceAt(*UnlockSpot(idx));
        const bool opened = H().RunUntil([&] { return Facility(idx)->GetFacilityData()->IsOpen; }, 20 * 60);
        PlaceAt(kAway);
        return opened;
    }

    // One round of the shop's work: fishes until the bucket holds `fish` (or 15 s have passed), takes
    // them from the bucket and puts them on the rack; stops early once a customer is at the counter.
    void FishAndStock(int fish) {
        FishRoomComponent* room = Room();
        const auto atCounter = [this] { return Navi().CurNaviOnType == Type::CalcCounter; };
        PlaceAt(room->GetCushionComponent()->GetTransform());
        H().RunUntil([&] { return atCounter() || room->GetBucketComponent()->GetFishCount() >= fish; },
                     15 * 60);
        PlaceAt(room->GetBucketComponent()->GetTransform());
        H().RunUntil([&] { return atCounter() || room->GetBucketComponent()->GetFishCount() == 0; }, 5 * 60);
        PlaceAt(Facility(kRack)->GetTransform());
        H().RunUntil([&] { return atCounter() || Player()->GetFishComponentList().empty(); }, 5 * 60);
        H().RunUntil(atCounter, 5 * 60);
        PlaceAt(kAway);
    }

    small_popup_test::Booted booted;
};

}  // namespace navi_test
