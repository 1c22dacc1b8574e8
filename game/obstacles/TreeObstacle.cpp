#include "game/obstacles/TreeObstacle.h"

namespace Game
{
TreeObstacle::TreeObstacle()
{
    Init();
}

void TreeObstacle::Init() {}
} // namespace Game

Handle<Game::TreeObstacle> CreateTreeObstacle()
{
    return CreateObject<Game::TreeObstacle>();
}
