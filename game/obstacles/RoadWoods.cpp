#include "game/obstacles/RoadWoods.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
RoadWoods::RoadWoods(Handle<> screen, ObjectEditor* editorRecord)
{
    Init(screen, editorRecord);
}

void RoadWoods::Init(Handle<>, ObjectEditor*) {}

void RoadWoods::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}
} // namespace Game

Handle<Game::RoadWoods> CreateRoadWoods(const Handle<>& screen, Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::RoadWoods>(screen, editorRecord);
}
