#pragma once

#include "core/Handle.h"
#include "game/buildings/FoodSource.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// A nest.
class Nest : public FoodSource
{
public:
    explicit Nest(Handle<> screen);

    // The constructor body.
    void Init(Handle<> screen);

    GameObjectEditor placementCopy;
    Handle<> handle1;
    Handle<> handle2;
};
} // namespace Game

Handle<Game::Nest> CreateNest(const Handle<>& screen);
