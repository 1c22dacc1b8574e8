#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// The red strip drawn over the level screen.
class LevelScreenRedStrip : public GameObject
{
public:
    LevelScreenRedStrip();

    int32_t value1 = -1;
    bool flag = true;
    int32_t value2 = 0;
};
} // namespace Game

Handle<Game::LevelScreenRedStrip> CreateLevelScreenRedStrip();
