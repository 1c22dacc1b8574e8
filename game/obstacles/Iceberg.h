#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
// The iceberg of level 36: workers light a fire under it in one job; once the fire burns it melts
// on its own and lets units through.
class Iceberg : public PartialStructure
{
public:
    Iceberg();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    void OnWorkStart(Handle<> task) override;
    void OnWorkProgress(Handle<> task) override;
    void OnWorkDone(Handle<> task) override;
    void UpdateStageInfo() override;

    // The fire under the iceberg; the iceberg updates and draws it.
    Handle<> fire;
    // Seconds from the lighting of the fire to the start of the melting.
    float meltDelay = 5.0f;
    // A job that cannot be timed never melts; said once.
    bool warnedNoDuration = false;
};
} // namespace Game

Handle<Game::Iceberg> CreateIceberg();
