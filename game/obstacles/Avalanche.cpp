#include "game/obstacles/Avalanche.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
Avalanche::Avalanche()
{
    Init();
}

void Avalanche::Init() {}

void Avalanche::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}
} // namespace Game

Handle<Game::Avalanche> CreateAvalanche()
{
    return CreateObject<Game::Avalanche>();
}
