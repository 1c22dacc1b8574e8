#include "game/obstacles/ParsingShips.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
ParsingShips::ParsingShips(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void ParsingShips::Init(ObjectEditor*, GameObjectEditor*) {}

void ParsingShips::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}
} // namespace Game

Handle<Game::ParsingShips> CreateParsingShips(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::ParsingShips>(editorRecord, placement);
}
