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

    // The result dialog, from stage 2 on.
    Handle<> dialog;
    // The bouncing label, from stage 1 on.
    Handle<> label;
    // Set when the sequence starts; never cleared.
    bool started = false;
    int32_t value = 0;
    int32_t lastValue = -1;

    // Starts the sequence once; later calls do nothing.
    void Start();
};
} // namespace Game

Handle<Game::LevelCompletedManager> CreateLevelCompletedManager();
