#include "game/obstacles/Damb.h"

#include "game/obstacles/ObstacleJobs.h"
#include "game/quests/WorkCycle.h"

namespace Game
{
Damb::Damb(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Damb::Init(ObjectEditor*) {}

void Damb::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Damb::OnWorkStart(Handle<>) {}

void Damb::OnWorkProgress(Handle<> task)
{
    StandardStepProgress(this, task);
}

void Damb::OnWorkDone(Handle<>) {}
} // namespace Game

Handle<Game::Damb> CreateDamb(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Damb>(editorRecord);
}
