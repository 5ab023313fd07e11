#include "Game/Shell/Joystick.h"

#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/World/OtterBase.h"

void Joystick::Init() {
    GameRoot* root = GameRoot::GetInstance();
    InGameTycoon* mode = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
    _player = mode ? mode->GetPlayer() : nullptr;
}
