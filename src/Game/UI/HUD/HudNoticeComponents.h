#pragma once
// HudNoticeComponents: the HUD's row of notice icons. It mirrors the current data set's notices front to
// back, redrawn whenever one is added or removed; a notice whose object is gone (its stage was left) is
// left out, and notices beyond the row's icons wait until one of the icons is free. Template fields:
//     {"type": "HudNoticeComponents", "NoticeComponentList": ["Icon1", "Icon2", "Icon3"]}
#include <vector>

#include "Game/UI/HUD/NoticeComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Bag.h"

class HudNoticeComponents : public eng::Component {
  public:
    std::vector<eng::Ref<NoticeComponent>> NoticeComponentList;  // the icons, in row order
    eng::rx::Bag disposables;

    // Once, when the HUD is created: the notices posted before (they point at nothing the player saw)
    // are dropped, then the row follows the notices.
    void Init();
    // Redraws the row from the notices.
    void CheckNoti();
    // Hides every icon; the notices stay, and the next change redraws the row from all of them.
    void NoticeClear();

    void Serialize(eng::Fields& fields) override;

  protected:
    void OnDisable() override;

  private:
    void OnNoticeAdded() { CheckNoti(); }
    void OnNoticeRemoved() { CheckNoti(); }
};
