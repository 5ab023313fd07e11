#pragma once
// PopupConversation: the guidance's speech box at the bottom of the screen: an otter's face and its line.
// The guidance opens it (cached) with Set in its load action and closes it when the player taps.
//
// Template fields: "ConversationText" (text), "OtterAnim" (the otter's animator, with the states "Happy"
// and "Idle"), plus the screen base's.
#include <array>
#include <cstdint>
#include <string_view>

#include "Quilmar/UI/Base/UIBase.h"
#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"

namespace eng::anim {
class Animator;
}
namespace eng::ui {
class Text;
}

class PopupConversation : public Quilmar::UIBase {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Popup/PopupConversation", false, false};

    // The otter's pose; its name is the animator state.
    enum class OtterType : int32_t { Happy = 0, Idle = 1 };
    static constexpr std::array<eng::EnumName<OtterType>, 2> OtterTypeNames{
        {{"Happy", OtterType::Happy}, {"Idle", OtterType::Idle}}};
    // Seconds after Set before the otter takes its pose (the box has popped up by then).
    static constexpr float kPoseDelay = 0.2f;

    eng::Ref<eng::ui::Text> ConversationText;
    eng::Ref<eng::anim::Animator> OtterAnim;

    // Shows `text` at once; the otter takes `type` kPoseDelay seconds later.
    void Set(std::string_view text, OtterType type);
    // Plays the pose's state on the otter's first layer from its start.
    void PlayOtterAnimation(OtterType type);

    void Serialize(eng::Fields& fields) override;
};
