#include "game/obstacles/IceFloe.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
IceFloe::IceFloe(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void IceFloe::Init(ObjectEditor*) {}

void IceFloe::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}
} // namespace Game

Handle<Game::IceFloe> CreateIceFloe(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::IceFloe>(editorRecord);
}
