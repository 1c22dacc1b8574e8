#include "game/hud/LevelCompletedWorkerZone.h"

namespace Game
{
LevelCompletedWorkerZone::LevelCompletedWorkerZone()
{
    x = 0.0f;
    y = 0.0f;
    width = 20.0f;
    height = 20.0f;
    hittable = false;
    glowOnHover = false;
    NeedsDefreezeDruid = 0;
}
} // namespace Game

Handle<Game::LevelCompletedWorkerZone> CreateLevelCompletedWorkerZone()
{
    return CreateObject<Game::LevelCompletedWorkerZone>();
}
