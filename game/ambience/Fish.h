#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class Animation;

// One jump of a fish at a random point of its zone, with a splash; gone one step after the jump.
class Fish : public GameObject
{
public:
    Fish(Handle<> zone, int32_t kind);

    // The constructor body: the image of the kind (0 or 1), placed in the zone and put on the
    // level screen.
    void Init(Handle<> zone, int32_t kind);
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // None once the jump is over.
    Handle<Animation> animation;
};
} // namespace Game

Handle<Game::Fish> CreateFish(const Handle<>& zone, int32_t kind);
