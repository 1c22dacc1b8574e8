#include "game/obstacles/Iceberg.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
Iceberg::Iceberg()
{
    Init();
}

void Iceberg::Init() {}

void Iceberg::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}
} // namespace Game

Handle<Game::Iceberg> CreateIceberg()
{
    return CreateObject<Game::Iceberg>();
}
