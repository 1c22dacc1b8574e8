#include "game/obstacles/Lian.h"

#include "game/obstacles/ObstacleJobs.h"
#include "game/quests/WorkCycle.h"

namespace Game
{
Lian::Lian(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Lian::Init(ObjectEditor*) {}

void Lian::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Lian::OnWorkStart(Handle<>) {}

void Lian::OnWorkProgress(Handle<> task)
{
    StandardStepProgress(this, task);
}

void Lian::OnWorkDone(Handle<>) {}
} // namespace Game

Handle<Game::Lian> CreateLian(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Lian>(editorRecord);
}
