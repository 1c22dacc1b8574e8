#include "game/obstacles/RoadThorns.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
RoadThorns::RoadThorns(Handle<> screen)
{
    Init(screen);
}

void RoadThorns::Init(Handle<>) {}

void RoadThorns::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}
} // namespace Game

Handle<Game::RoadThorns> CreateRoadThorns(const Handle<>& screen)
{
    return CreateObject<Game::RoadThorns>(screen);
}
