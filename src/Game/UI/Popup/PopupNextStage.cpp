#include "Game/UI/Popup/PopupNextStage.h"

// Filled in with the next-stage popup's conditions.
void PopupNextStage::Init() {}
void PopupNextStage::UpgradeSliderCheck() {}
