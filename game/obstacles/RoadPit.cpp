#include "game/obstacles/RoadPit.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
RoadPit::RoadPit(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void RoadPit::Init(ObjectEditor*) {}

void RoadPit::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void RoadPit::OnWorkStart(Handle<>) {}

void RoadPit::OnWorkDone(Handle<>) {}
} // namespace Game

Handle<Game::RoadPit> CreateRoadPit(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::RoadPit>(editorRecord);
}
