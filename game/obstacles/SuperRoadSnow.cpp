#include "game/obstacles/SuperRoadSnow.h"

#include "game/obstacles/ObstacleJobs.h"

#include "game/objects/CheckedCast.h"

namespace Game
{
SuperRoadSnow::SuperRoadSnow(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void SuperRoadSnow::Init(ObjectEditor*) {}

void SuperRoadSnow::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}
} // namespace Game

Handle<Game::SuperRoadSnow> CreateSuperRoadSnow(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::SuperRoadSnow>(editorRecord);
}

Handle<Game::SuperRoadSnow> CastToSuperRoadSnow(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::SuperRoadSnow>(slot, object);
}
