#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/objects/IntPoint.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// A firework of the completion sequence.
class Firework : public GameObject
{
public:
    Firework(const IntPoint* position, float delay);

    // The constructor body.
    void Init(const IntPoint* position, float delay);

    Handle<> handle;
    SoundRef sound;
};
} // namespace Game

Handle<Game::Firework> CreateFirework(const Game::IntPoint* position, float delay);
