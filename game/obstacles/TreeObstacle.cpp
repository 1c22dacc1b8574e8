#include "game/obstacles/TreeObstacle.h"

#include "game/obstacles/ObstacleJobs.h"
#include "game/quests/WorkCycle.h"

namespace Game
{
TreeObstacle::TreeObstacle()
{
    Init();
}

void TreeObstacle::Init() {}

void TreeObstacle::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void TreeObstacle::OnWorkProgress(Handle<> task)
{
    StandardStepProgress(this, task);
}

void TreeObstacle::OnWorkDone(Handle<>) {}
} // namespace Game

Handle<Game::TreeObstacle> CreateTreeObstacle()
{
    return CreateObject<Game::TreeObstacle>();
}
