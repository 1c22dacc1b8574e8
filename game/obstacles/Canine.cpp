#include "game/obstacles/Canine.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
Canine::Canine(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Canine::Init(ObjectEditor*) {}

void Canine::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}
} // namespace Game

Handle<Game::Canine> CreateCanine(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Canine>(editorRecord);
}
