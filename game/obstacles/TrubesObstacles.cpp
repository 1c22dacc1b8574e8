#include "game/obstacles/TrubesObstacles.h"

namespace Game
{
TrubesObstacles::TrubesObstacles(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void TrubesObstacles::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::TrubesObstacles> CreateTrubesObstacles(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::TrubesObstacles>(editorRecord, placement);
}
