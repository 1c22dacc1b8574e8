#include "game/level/LevelScreenRedStrip.h"

namespace Game
{
LevelScreenRedStrip::LevelScreenRedStrip()
{
    layer = 9800;
}
} // namespace Game

Handle<Game::LevelScreenRedStrip> CreateLevelScreenRedStrip()
{
    return CreateObject<Game::LevelScreenRedStrip>();
}
