#include "game/obstacles/SpiderObstacle.h"

namespace Game
{
SpiderObstacle::SpiderObstacle(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void SpiderObstacle::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::SpiderObstacle> CreateSpiderObstacle(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::SpiderObstacle>(editorRecord);
}
