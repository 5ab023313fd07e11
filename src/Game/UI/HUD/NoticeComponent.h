#pragma once
// NoticeComponent: one of the HUD's notice icons, pointing at a world object that needs the player (the
// ad vehicle, a napping transport worker, a broken cooking station). The world components add and remove
// notices through GameNotificationSystem; the HUD's row (HudNoticeComponents) sets its icons from them.
// A tap glides the camera to the target and gives it back to the player 2 s later. Template fields:
//     {"type": "NoticeComponent", "NoticeBtn": ".", "NoticeImg": "Icon"}
#include <array>
#include <cstdint>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng::ui {
class Button;
class Image;
}  // namespace eng::ui

class NoticeComponent : public eng::Component {
  public:
    enum class NoticeType : int32_t {
        None = 0,
        Seaweed = 1,  // the ad vehicle stands in the stage
        Nap = 2,      // a transport worker naps
        Break = 3,    // a cooking station broke down
    };
    static constexpr std::array<eng::EnumName<NoticeType>, 4> NoticeTypeNames{{
        {"None", NoticeType::None},
        {"Seaweed", NoticeType::Seaweed},
        {"Nap", NoticeType::Nap},
        {"Break", NoticeType::Break},
    }};
    // Seconds the camera stays on the target after a tap.
    static constexpr float kFocusSeconds = 2.f;

    // ---- template fields ----
    eng::Ref<eng::ui::Button> NoticeBtn;
    eng::Ref<eng::ui::Image> NoticeImg;

    // ---- run time ----
    NoticeType CurType = NoticeType::None;
    eng::Ref<eng::SceneObject> Target;  // reads null once the object is gone (its stage was left)

    // Points the icon at `target` and shows the common atlas's "Icon_Noti_<kind>" (nothing for a kind
    // without a sprite).
    void Set(NoticeType type, eng::Ref<eng::SceneObject> target);
    // Glides the camera to the target for kFocusSeconds; a target that is gone is never focused.
    void OnClickNotice();
    // Gives the camera back to the player (a delayed action of the root).
    static void EndFocus();

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;
};
