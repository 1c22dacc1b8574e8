#include "game/obstacles/TrubesObstacles.h"

#include "game/obstacles/ObstacleJobs.h"
#include "game/quests/WorkCycle.h"

namespace Game
{
TrubesObstacles::TrubesObstacles(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void TrubesObstacles::Init(ObjectEditor*, GameObjectEditor*) {}

void TrubesObstacles::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void TrubesObstacles::OnWorkStart(Handle<>) {}

void TrubesObstacles::OnWorkProgress(Handle<> task)
{
    StandardStepProgress(this, task);
}

void TrubesObstacles::OnWorkDone(Handle<>) {}
} // namespace Game

Handle<Game::TrubesObstacles> CreateTrubesObstacles(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::TrubesObstacles>(editorRecord, placement);
}
