#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class GameObjectEditor;
class ObjectEditor;
class ParticlesObject;

// A section of the tribes' pipes: some start broken and are repaired by a job once the tribes'
// first talk is over; a section never blocks a road.
class TrubesObstacles : public MapObject
{
public:
    TrubesObstacles(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task);
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    // Whole and broken pictures of variants 1 to 4, or null.
    struct Look
    {
        const char* whole;
        const char* broken;
    };
    static const Look* LookOf(int32_t variant);

    // The goal whose completion lets the broken sections be repaired, and the one they count for.
    static constexpr int32_t kUnlockGoal = 139;
    static constexpr int32_t kRepairGoal = 130;

    bool broken = false;
    Handle<Animation> wholeImage;
    Handle<Animation> brokenImage;
    Handle<ParticlesObject> dust;
};
} // namespace Game

Handle<Game::TrubesObstacles> CreateTrubesObstacles(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
// A second counted handle when the object is a pipe section, else the empty handle.
Handle<Game::TrubesObstacles> CastToTrubesObstacles(int32_t slot, __BaseClass__* object);
