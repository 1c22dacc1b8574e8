#include "game/hud/LevelCompletedLabel.h"

namespace Game
{
LevelCompletedLabel::LevelCompletedLabel()
{
    Init();
}

void LevelCompletedLabel::Init() {}
} // namespace Game

Handle<Game::LevelCompletedLabel> CreateLevelCompletedLabel()
{
    return CreateObject<Game::LevelCompletedLabel>();
}
