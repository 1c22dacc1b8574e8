#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;

// The river between the two dam halves: a patch of the level picture that is never clicked. From
// its first update the bridges, fire places and chests of its tag are hidden; once both halves
// stand it counts the dam goal, dries over four seconds and gives them back.
class DambWater : public MapObject
{
public:
    DambWater();

    // The constructor body.
    void Init();

    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // Each finished dam half reports here.
    void OnDamFinished();
    // Shows or hides the bridges, fire places and treasure chests of the river's tag.
    void ShowLinkedObjects(bool shown);

    // 0 the full river .. 1 dried.
    float dryFade = 0.0f;
    // Set once no dam half remains to build.
    bool drying = false;
    // Gives the bounds only; never drawn.
    Handle<Animation> waterImage;
    int32_t damsRemaining = 2;
    Handle<Animation> dryImage;
    // The first update has hidden the tagged objects.
    bool started = false;
    // The tagged objects have been shown.
    bool dried = false;
};
} // namespace Game

Handle<Game::DambWater> CreateDambWater();
// A second counted handle to the slot when the object is the river of the dam, else none.
Handle<Game::DambWater> CastToDambWater(int32_t slot, __BaseClass__* object);
