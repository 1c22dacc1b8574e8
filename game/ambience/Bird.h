#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// A bird.
class Bird : public GameObject
{
public:
    explicit Bird(int32_t kind);

    // The constructor body.
    void Init(int32_t kind);

    Handle<> handle;
};
} // namespace Game

Handle<Game::Bird> CreateBird(int32_t kind);
