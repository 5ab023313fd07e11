#pragma once
// NaviStep: what one guided step of the first play does: whether it locks the player, the otter's line
// (text key, pose, delay), what closing that line does, and where the arrow points. NaviSystem::NaviOn
// reads the row of the step it shows; the rows are in kNaviSteps, in step order.
#include <array>
#include <optional>
#include <string_view>

#include "Game/Systems/NaviSystem.h"
#include "Game/UI/Popup/PopupConversation.h"
#include "engine/core/Vec.h"

struct NaviStep {
    // What closing the step's line does.
    enum class OnClose {
        Unlock,             // the player may move again
        FirstConversation,  // the marker becomes Counter, the next step starts, then unlock
        UpgradeStart,       // the HUD's upgrade button comes back, unlock, its marker shows
        LastConversation,   // unlock; the guidance ends
    };
    // What the arrow points at.
    enum class Arrow {
        None,
        UnlockSpot,   // the unlock spot of facility `facilityIdx`
        FishingSpot,  // the fishing spot of the fish room `facilityIdx`
        Bucket,       // the bucket of the fish room `facilityIdx`
        Facility,     // facility `facilityIdx` itself
    };

    NaviSystem::NaviType type;
    bool lock = false;
    std::string_view conversationKey;  // empty: the step has no line
    PopupConversation::OtterType pose = PopupConversation::OtterType::Idle;
    float conversationDelay = 0.f;  // seconds after the step starts; 0 opens it at once
    OnClose onClose = OnClose::Unlock;
    Arrow arrow = Arrow::None;
    int facilityIdx = 0;
    std::optional<eng::Vec3> arrowOffset;        // none: the arrow keeps the offset it has
    std::optional<NaviSystem::NaviType> marker;  // a registered marker shown with the step
};

namespace navi_steps {

using Type = NaviSystem::NaviType;
using Pose = PopupConversation::OtterType;
inline constexpr int kCounter = 1000;
inline constexpr int kFirstRack = 1;
inline constexpr int kFirstFishRoom = 101;
inline constexpr float kLateLine = 3.5f;  // the player has a look at the arrow first
inline constexpr eng::Vec3 kOverSpot{0.f, 3.5f, 0.f};
inline constexpr eng::Vec3 kOverRoom{0.f, 1.35f, 0.f};
inline constexpr eng::Vec3 kOverCounter{0.f, 1.f, 0.f};

}  // namespace navi_steps

inline constexpr std::array<NaviStep, 12> kNaviSteps{{
    {navi_steps::Type::Conversation_1, true, "food_01", navi_steps::Pose::Happy, 0.f,
     NaviStep::OnClose::FirstConversation},
    {navi_steps::Type::Counter, false, "", navi_steps::Pose::Idle, 0.f, NaviStep::OnClose::Unlock,
     NaviStep::Arrow::UnlockSpot, navi_steps::kCounter, navi_steps::kOverSpot},
    {navi_steps::Type::Rack_01, true, "food_09", navi_steps::Pose::Idle, navi_steps::kLateLine,
     NaviStep::OnClose::Unlock, NaviStep::Arrow::UnlockSpot, navi_steps::kFirstRack, navi_steps::kOverSpot},
    {navi_steps::Type::Fish_01, true, "food_02", navi_steps::Pose::Idle, navi_steps::kLateLine,
     NaviStep::OnClose::Unlock, NaviStep::Arrow::UnlockSpot, navi_steps::kFirstFishRoom,
     navi_steps::kOverSpot},
    {navi_steps::Type::Fishing, false, "", navi_steps::Pose::Idle, 0.f, NaviStep::OnClose::Unlock,
     NaviStep::Arrow::FishingSpot, navi_steps::kFirstFishRoom, navi_steps::kOverRoom},
    {navi_steps::Type::GoToBucket, true, "food_03", navi_steps::Pose::Idle, 0.f, NaviStep::OnClose::Unlock,
     NaviStep::Arrow::Bucket, navi_steps::kFirstFishRoom, std::nullopt},
    {navi_steps::Type::RackFishAdd, false, "", navi_steps::Pose::Idle, 0.f, NaviStep::OnClose::Unlock,
     NaviStep::Arrow::Facility, navi_steps::kFirstRack, std::nullopt},
    {navi_steps::Type::CalcCounter, true, "food_04", navi_steps::Pose::Idle, 0.f, NaviStep::OnClose::Unlock,
     NaviStep::Arrow::UnlockSpot, navi_steps::kCounter, navi_steps::kOverCounter},
    {navi_steps::Type::WaitCalc, false},
    {navi_steps::Type::UpgradeStart, true, "food_05", navi_steps::Pose::Happy, 0.f,
     NaviStep::OnClose::UpgradeStart},
    {navi_steps::Type::UpgradeBtn, false, "", navi_steps::Pose::Idle, 0.f, NaviStep::OnClose::Unlock,
     NaviStep::Arrow::None, 0, std::nullopt, navi_steps::Type::UpgradeBtn},
    {navi_steps::Type::CloseUpgradeBtn, true, "food_06", navi_steps::Pose::Happy, 0.f,
     NaviStep::OnClose::LastConversation},
}};
