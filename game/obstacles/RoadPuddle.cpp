#include "game/obstacles/RoadPuddle.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
RoadPuddle::RoadPuddle()
{
    Init();
}

void RoadPuddle::Init() {}

void RoadPuddle::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void RoadPuddle::OnWorkStart(Handle<>) {}

void RoadPuddle::OnWorkDone(Handle<>) {}
} // namespace Game

Handle<Game::RoadPuddle> CreateRoadPuddle()
{
    return CreateObject<Game::RoadPuddle>();
}
