#pragma once
// Reads the game's screens into a ScreenSnapshot: the HUD's upgrade and next-stage buttons, the red dots
// of GameNotificationSystem, the upgrade popup (its tabs, its shown tab's rows and list), the next-stage
// popup and the ad vehicle's offer, and the cash. It only reads; money, reserve and offers are the
// caller's to fill.
class GameRoot;

namespace autoplay {

struct ScreenSnapshot;

void ReadScreens(GameRoot& root, ScreenSnapshot& out);

}  // namespace autoplay
