#include "game/obstacles/SpiderObstacle.h"

#include "game/obstacles/ObstacleJobs.h"
#include "game/quests/WorkCycle.h"

namespace Game
{
SpiderObstacle::SpiderObstacle(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void SpiderObstacle::Init(ObjectEditor*) {}

void SpiderObstacle::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void SpiderObstacle::OnWorkProgress(Handle<> task)
{
    StandardStepProgress(this, task);
}

void SpiderObstacle::OnWorkDone(Handle<>) {}
} // namespace Game

Handle<Game::SpiderObstacle> CreateSpiderObstacle(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::SpiderObstacle>(editorRecord);
}
