#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class ObjectEditor;
class ParticlesObject;

// A pit in a road: big, normal or small by the prototype's variant. The big one raises dust while
// it is filled; a pit under fallen trees or a snow drift waits half seen until they are cleared.
class RoadPit : public RoadObstacle
{
public:
    explicit RoadPit(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task);
    void OnWorkDone(Handle<> task);

    static constexpr int32_t kVariants = 3;
    static const Look kLooks[kVariants];
    // The one pit that raises dust.
    static constexpr const char* kDustRow = "road_pit_big";

    Handle<ParticlesObject> dust;
};

// The dust of a worked pit or puddle, drawing itself once started.
Handle<ParticlesObject> MakeRoadDust();
// Starts the dust centred on the obstacle and sorted just in front of it.
void StartRoadDust(GameObject& obstacle, ParticlesObject* dust);
} // namespace Game

Handle<Game::RoadPit> CreateRoadPit(Game::ObjectEditor* editorRecord);
