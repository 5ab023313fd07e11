#pragma once
// LoadingBasic: the game's loading cover (template "UI/Page/LoadingBasic"), created by the game root
// under its page root.
#include "Game/UI/Loading.h"
#include "Quilmar/UI/Base/UIPathAttribute.h"

class LoadingBasic : public Loading {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Page/LoadingBasic", false, false};
};
