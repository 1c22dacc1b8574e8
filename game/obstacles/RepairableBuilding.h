#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A building to repair.
class RepairableBuilding : public PartialStructure
{
public:
    explicit RepairableBuilding(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;

    int32_t value1 = 0;
    int32_t value2 = 0;
};
} // namespace Game

Handle<Game::RepairableBuilding> CreateRepairableBuilding(Game::ObjectEditor* editorRecord);
