#include "game/obstacles/Mine.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
Mine::Mine(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Mine::Init(ObjectEditor*) {}

void Mine::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Mine::OnWorkDone(Handle<>) {}
} // namespace Game

Handle<Game::Mine> CreateMine(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Mine>(editorRecord);
}
