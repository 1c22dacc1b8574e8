#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// Runs the level-completion sequence, also while the level is paused.
class LevelCompletedManager : public GameObject
{
public:
    LevelCompletedManager();

    Handle<> handle1;
    Handle<> handle2;
    // Set when the sequence starts; never cleared.
    bool started = false;
    int32_t value = 0;
    int32_t lastValue = -1;
};
} // namespace Game

Handle<Game::LevelCompletedManager> CreateLevelCompletedManager();
