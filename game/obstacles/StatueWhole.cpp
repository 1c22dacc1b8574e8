#include "game/obstacles/StatueWhole.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
StatueWhole::StatueWhole()
{
    Init();
}

void StatueWhole::Init() {}

void StatueWhole::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}
} // namespace Game

Handle<Game::StatueWhole> CreateStatueWhole()
{
    return CreateObject<Game::StatueWhole>();
}
