#include "game/obstacles/Wagon.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
Wagon::Wagon()
{
    Init();
}

void Wagon::Init() {}

void Wagon::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}
} // namespace Game

Handle<Game::Wagon> CreateWagon()
{
    return CreateObject<Game::Wagon>();
}
