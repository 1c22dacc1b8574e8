#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// A broken boat.
class BrokenBoat : public GameObject
{
public:
    BrokenBoat();

    // The constructor body.
    void Init();

    Handle<> handle;
    PoolArray<Handle<>> list;
};
} // namespace Game

Handle<Game::BrokenBoat> CreateBrokenBoat();
