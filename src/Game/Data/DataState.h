#pragma once
// Which data set UserDataSystem::CurMode is: none before the save is loaded, then the main game.
#include <cstdint>

enum class DataState : int32_t {
    None = 0,
    Main = 1,
    Event = 2,
};
