#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// A fish.
class Fish : public GameObject
{
public:
    Fish(Handle<> zone, int32_t kind);

    // The constructor body.
    void Init(Handle<> zone, int32_t kind);

    Handle<> handle;
};
} // namespace Game

Handle<Game::Fish> CreateFish(const Handle<>& zone, int32_t kind);
