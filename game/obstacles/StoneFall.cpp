#include "game/obstacles/StoneFall.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
StoneFall::StoneFall(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void StoneFall::Init(ObjectEditor*, GameObjectEditor*) {}

void StoneFall::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}
} // namespace Game

Handle<Game::StoneFall> CreateStoneFall(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::StoneFall>(editorRecord, placement);
}
