#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

namespace Game
{
// The broken bridge rebuilt in three stages; the last one counts for the big-bridge goal. Three
// dust clouds of its own rise while a stage is worked on, beside the build dust.
class Big_Bridge : public PartialStructure
{
public:
    Big_Bridge();

    // The constructor body.
    void Init();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // A cancelled order hands its units' work points back.
    void FinishAction() override;
    void UpdateStageInfo() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task) override;
    void OnWorkDone(Handle<> task) override;

    Handle<> emitter1;
    Handle<> emitter2;
    Handle<> emitter3;
    // The work point of the next unit ordered; never reset between stages, the data holds enough.
    int32_t workPointCounter = 0;
    // The units of the last order.
    int32_t lastJobUnits = 0;
};
} // namespace Game

Handle<Game::Big_Bridge> CreateBig_Bridge();
