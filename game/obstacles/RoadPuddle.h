#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class ParticlesObject;

// A puddle on a road; it raises dust while it is filled.
class RoadPuddle : public RoadObstacle
{
public:
    RoadPuddle();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task);
    void OnWorkDone(Handle<> task);

    static const Look kLook;

    Handle<ParticlesObject> dust;
};
} // namespace Game

Handle<Game::RoadPuddle> CreateRoadPuddle();
