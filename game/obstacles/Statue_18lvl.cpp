#include "game/obstacles/Statue_18lvl.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
Statue_18lvl::Statue_18lvl(int32_t part)
{
    Init(part);
}

void Statue_18lvl::Init(int32_t) {}

void Statue_18lvl::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}
} // namespace Game

Handle<Game::Statue_18lvl> CreateStatue_18lvl(int32_t part)
{
    return CreateObject<Game::Statue_18lvl>(part);
}
