#include "game/hud/LevelCompletedStarSlot.h"

namespace Game
{
LevelCompletedStarSlot::LevelCompletedStarSlot()
{
    Init();
}

void LevelCompletedStarSlot::Init() {}
} // namespace Game

Handle<Game::LevelCompletedStarSlot> CreateLevelCompletedStarSlot()
{
    return CreateObject<Game::LevelCompletedStarSlot>();
}
