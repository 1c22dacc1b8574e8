#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A ruined landing stage repaired once: blocks the walk map while broken, takes clicks while its
// goal is open, and cross-fades into the repaired station as the workers work.
class BoatStation : public MapObject
{
public:
    explicit BoatStation(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    void OnWorkersArrived(Handle<> task);
    void OnRepairProgress(Handle<> task);
    void OnRepaired(Handle<> task);

    // The broken look, drawn in order.
    PoolArray<Handle<>> brokenImages;
    Handle<Animation> readyImage;
    Handle<Animation> brokenSnowImage;
    Handle<ParticlesObject> dust;
    // 0 broken, 1 repaired.
    float repaired = 0.0f;
    // The snow over the repaired station fades in.
    float snowFade = 0.0f;
    Handle<Animation> snowImage;
};
} // namespace Game

Handle<Game::BoatStation> CreateBoatStation(Game::ObjectEditor* editorRecord);
