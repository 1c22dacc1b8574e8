#include "game/obstacles/Cocoon.h"

#include "game/obstacles/ObstacleJobs.h"
#include "game/quests/WorkCycle.h"

namespace Game
{
Cocoon::Cocoon(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Cocoon::Init(ObjectEditor*, GameObjectEditor*) {}

void Cocoon::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Cocoon::OnWorkStart(Handle<>) {}

void Cocoon::OnWorkProgress(Handle<> task)
{
    StandardStepProgress(this, task);
}

void Cocoon::OnWorkDone(Handle<>) {}
} // namespace Game

Handle<Game::Cocoon> CreateCocoon(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Cocoon>(editorRecord, placement);
}
