#include "game/obstacles/Pontoon.h"

#include "game/obstacles/ObstacleJobs.h"
#include "game/quests/WorkCycle.h"

namespace Game
{
Pontoon::Pontoon(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Pontoon::Init(ObjectEditor*) {}

void Pontoon::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Pontoon::OnWorkStart(Handle<>) {}

void Pontoon::OnWorkDone(Handle<>) {}

int32_t Pontoon::CallOnWorkProgress(__BaseClass__* target, Handle<> task)
{
    return StandardStepProgress(target, task);
}
} // namespace Game

Handle<Game::Pontoon> CreatePontoon(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Pontoon>(editorRecord);
}
