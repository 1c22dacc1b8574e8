#include "game/obstacles/YetiCaveObstacle.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
YetiCaveObstacle::YetiCaveObstacle()
{
    Init();
}

void YetiCaveObstacle::Init() {}

void YetiCaveObstacle::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void YetiCaveObstacle::OnWorkDone(Handle<>) {}
} // namespace Game

Handle<Game::YetiCaveObstacle> CreateYetiCaveObstacle()
{
    return CreateObject<Game::YetiCaveObstacle>();
}
