#include "game/obstacles/RepairableBuilding.h"

namespace Game
{
RepairableBuilding::RepairableBuilding(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void RepairableBuilding::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::RepairableBuilding> CreateRepairableBuilding(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::RepairableBuilding>(editorRecord);
}
