/*
 * Fills in, from constants alone, the names the engine uses for the game's window, requests and
 * data folder.
 */
#include "GameIdentity.h"

namespace otter {

eng::AppIdentity GameIdentity() {
    eng::AppIdentity identity;
    identity.windowTitle = "Otter Shop";
    identity.userAgent = "OtterShop";
    identity.organisation = "Quilmar";
    identity.application = "OtterShop";
    identity.dataDirVariable = "OTTER_SHOP_DATA_DIR";
    identity.fallbackDataDir = "OtterShopData";
    return identity;
}

}  // namespace otter
