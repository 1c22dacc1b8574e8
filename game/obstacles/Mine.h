#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A mine.
class Mine : public PartialStructure
{
public:
    explicit Mine(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkDone(Handle<> task) override;

    Handle<> handle;
    int32_t value1 = 0;
    int32_t value2 = 0;
};
} // namespace Game

Handle<Game::Mine> CreateMine(Game::ObjectEditor* editorRecord);
