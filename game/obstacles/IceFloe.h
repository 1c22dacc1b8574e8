#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// An ice floe.
class IceFloe : public PartialStructure
{
public:
    explicit IceFloe(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;

    // Its last stage is done.
    bool cleared = false;
    // Work on one of its stages has begun.
    bool workStarted = false;
    // The work point of the next unit ordered (variants 2 to 4).
    int32_t workPointCounter = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
};
} // namespace Game

Handle<Game::IceFloe> CreateIceFloe(Game::ObjectEditor* editorRecord);
