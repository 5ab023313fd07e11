#pragma once
// The kind of game being played; chooses the game scene and the music. The game only plays Main.
#include <cstdint>

enum class InGameType : int32_t {
    Main = 0,
    Event = 1,
};
