#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

namespace Game
{
// The big bridge.
class Big_Bridge : public PartialStructure
{
public:
    Big_Bridge();

    // The constructor body.
    void Init();

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task) override;
    void OnWorkDone(Handle<> task) override;

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    // The work point of the next unit ordered; an ended order takes its units' points back.
    int32_t workPointCounter = 0;
    // The units of the last order.
    int32_t lastJobUnits = 0;
};
} // namespace Game

Handle<Game::Big_Bridge> CreateBig_Bridge();
