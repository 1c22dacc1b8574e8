#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// A group of wisps.
class Wisps : public GameObject
{
public:
    Wisps();
    explicit Wisps(int32_t mode);

    // The constructor body.
    void Init(int32_t mode);

    ObjectEditor ownRecord;
    Handle<> handle;
    int32_t value = 0;
    PoolArray<Handle<>> list;
};
} // namespace Game

Handle<Game::Wisps> CreateWisps();
Handle<Game::Wisps> CreateWisps(int32_t mode);
