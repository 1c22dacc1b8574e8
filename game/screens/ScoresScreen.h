#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameScreen.h"

#include <cstdint>

namespace Game
{
// The score table.
class ScoresScreen : public GameScreen
{
public:
    ScoresScreen();

    // The constructor body.
    void Init();

    PoolArray<Handle<>> list1;
    PoolArray<Handle<>> list2;
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    int32_t value = 0;
};
} // namespace Game

Handle<Game::ScoresScreen> CreateScoresScreen();
