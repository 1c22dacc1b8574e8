#pragma once

#include "core/Handle.h"
#include "game/buildings/FoodSource.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// A berry bush.
class Bush : public FoodSource
{
public:
    explicit Bush(Handle<> screen);

    // The constructor body.
    void Init(Handle<> screen);

    GameObjectEditor placementCopy;
    Handle<> handle;
};
} // namespace Game

Handle<Game::Bush> CreateBush(const Handle<>& screen);
