#include "game/obstacles/RepairableBuilding.h"

#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
RepairableBuilding::RepairableBuilding(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void RepairableBuilding::Init(ObjectEditor*) {}

void RepairableBuilding::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}
} // namespace Game

Handle<Game::RepairableBuilding> CreateRepairableBuilding(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::RepairableBuilding>(editorRecord);
}
