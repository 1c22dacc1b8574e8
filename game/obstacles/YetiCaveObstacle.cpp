#include "game/obstacles/YetiCaveObstacle.h"

namespace Game
{
YetiCaveObstacle::YetiCaveObstacle()
{
    Init();
}

void YetiCaveObstacle::Init() {}
} // namespace Game

Handle<Game::YetiCaveObstacle> CreateYetiCaveObstacle()
{
    return CreateObject<Game::YetiCaveObstacle>();
}
