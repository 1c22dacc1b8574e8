#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// A slot of the completion dialog that takes a star.
class LevelCompletedStarSlot : public GameObject
{
public:
    LevelCompletedStarSlot();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    int32_t value1 = 0;
    int32_t value2 = 0;
};
} // namespace Game

Handle<Game::LevelCompletedStarSlot> CreateLevelCompletedStarSlot();
