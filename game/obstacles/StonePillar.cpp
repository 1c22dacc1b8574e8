#include "game/obstacles/StonePillar.h"

#include "game/obstacles/ObstacleJobs.h"
#include "game/quests/WorkCycle.h"

namespace Game
{
StonePillar::StonePillar(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void StonePillar::Init(ObjectEditor*) {}

void StonePillar::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void StonePillar::OnWorkProgress(Handle<> task)
{
    StandardStepProgress(this, task);
}

void StonePillar::OnWorkDone(Handle<>) {}
} // namespace Game

Handle<Game::StonePillar> CreateStonePillar(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::StonePillar>(editorRecord);
}
