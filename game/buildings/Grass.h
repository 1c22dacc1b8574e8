#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// Grass of a garden or a field.
class Grass : public GameObject
{
public:
    Grass(int32_t kind, uint8_t flag);

    // The constructor body.
    void Init(int32_t kind, uint8_t flag);

    Handle<> handle1;
    int32_t value1 = 0;
    int32_t value2 = 0;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
};
} // namespace Game

Handle<Game::Grass> CreateGrass(int32_t kind, uint8_t flag);
