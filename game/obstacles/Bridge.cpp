#include "game/obstacles/Bridge.h"

#include "game/obstacles/ObstacleJobs.h"
#include "game/quests/WorkCycle.h"

namespace Game
{
Bridge::Bridge(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Bridge::Init(ObjectEditor*, GameObjectEditor*) {}

void Bridge::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Bridge::OnWorkStart(Handle<>) {}

void Bridge::OnWorkProgress(Handle<> task)
{
    StandardStepProgress(this, task);
}

void Bridge::OnWorkDone(Handle<>) {}
} // namespace Game

Handle<Game::Bridge> CreateBridge(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Bridge>(editorRecord, placement);
}
