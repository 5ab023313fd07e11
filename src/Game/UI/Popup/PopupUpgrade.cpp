#include "Game/UI/Popup/PopupUpgrade.h"

// Filled in with the upgrade popup's rows.
void PopupUpgrade::Init() {}
void PopupUpgrade::OnClickFacility() {}
void PopupUpgrade::OnClickProduct() {}
