#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;

// A magic acorn.
class MagicAcorn : public MapObject
{
public:
    explicit MagicAcorn(GameObjectEditor* placement);

    // The constructor body.
    void Init(GameObjectEditor* placement);

    Handle<> handle1;
    Handle<> handle2;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
};
} // namespace Game

Handle<Game::MagicAcorn> CreateMagicAcorn(Game::GameObjectEditor* placement);
