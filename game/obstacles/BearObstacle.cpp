#include "game/obstacles/BearObstacle.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
BearObstacle::BearObstacle(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void BearObstacle::Init(ObjectEditor*) {}

void BearObstacle::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void BearObstacle::OnWorkDone(Handle<>) {}
} // namespace Game

Handle<Game::BearObstacle> CreateBearObstacle(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::BearObstacle>(editorRecord);
}
