#include "game/obstacles/RoadSnow.h"

#include "game/obstacles/ObstacleJobs.h"

#include "game/types/Editor.h"

namespace Game
{
RoadSnow::RoadSnow(ObjectEditor* editorRecord)
{
    const int32_t variant = editorRecord->variant;
    // Tested unsigned: a negative variant runs no body either.
    if (static_cast<uint32_t>(variant) <= 3u)
        Init(variant);
}

void RoadSnow::Init(int32_t) {}

void RoadSnow::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}
} // namespace Game

Handle<Game::RoadSnow> CreateRoadSnow(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::RoadSnow>(editorRecord);
}
