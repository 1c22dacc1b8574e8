#include "game/obstacles/BearObstacle.h"

namespace Game
{
BearObstacle::BearObstacle(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void BearObstacle::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::BearObstacle> CreateBearObstacle(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::BearObstacle>(editorRecord);
}
