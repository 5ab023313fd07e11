#pragma once
// What the engine calls the game: window title, HTTP user agent and the data folder's names.
#include "engine/platform/AppIdentity.h"

namespace otter {

// The data folder stays where earlier versions put it: ~/.local/share/Quilmar/OtterShop/ on Linux,
// OTTER_SHOP_DATA_DIR when set, ./OtterShopData without a home folder.
eng::AppIdentity GameIdentity();

}  // namespace otter
