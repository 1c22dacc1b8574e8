#include "game/obstacles/RoadWeb.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
RoadWeb::RoadWeb(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void RoadWeb::Init(ObjectEditor*) {}

void RoadWeb::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void RoadWeb::OnWorkDone(Handle<>) {}
} // namespace Game

Handle<Game::RoadWeb> CreateRoadWeb(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::RoadWeb>(editorRecord);
}
