#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// The wave of a boat.
class BoatWave : public GameObject
{
public:
    explicit BoatWave(float value);

    // The constructor body.
    void Init(float value);

    Handle<> handle1;
    Handle<> handle2;
};
} // namespace Game

Handle<Game::BoatWave> CreateBoatWave(float value);
