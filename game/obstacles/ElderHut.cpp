#include "game/obstacles/ElderHut.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
ElderHut::ElderHut()
{
    Init();
}

void ElderHut::Init() {}

void ElderHut::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}
} // namespace Game

Handle<Game::ElderHut> CreateElderHut()
{
    return CreateObject<Game::ElderHut>();
}
