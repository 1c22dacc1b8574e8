#include "game/obstacles/Big_Bridge.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
Big_Bridge::Big_Bridge()
{
    Init();
}

void Big_Bridge::Init() {}

void Big_Bridge::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Big_Bridge::OnWorkStart(Handle<>) {}

void Big_Bridge::OnWorkDone(Handle<>) {}
} // namespace Game

Handle<Game::Big_Bridge> CreateBig_Bridge()
{
    return CreateObject<Game::Big_Bridge>();
}
