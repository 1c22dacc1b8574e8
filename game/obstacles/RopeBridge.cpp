#include "game/obstacles/RopeBridge.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
RopeBridge::RopeBridge(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void RopeBridge::Init(ObjectEditor*, GameObjectEditor*) {}

void RopeBridge::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void RopeBridge::OnWorkDone(Handle<>) {}

int32_t RopeBridge::CallOnWorkStart(__BaseClass__*, Handle<>)
{
    return 0;
}
} // namespace Game

Handle<Game::RopeBridge> CreateRopeBridge(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::RopeBridge>(editorRecord, placement);
}
