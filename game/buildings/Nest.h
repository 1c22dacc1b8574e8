#pragma once

#include "core/Handle.h"
#include "game/buildings/FoodSource.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// A bird's nest: starts empty and fills at a random moment.
class Nest : public FoodSource
{
public:
    explicit Nest(Handle<> screen);

    // The constructor body.
    void Init(Handle<> screen);

    void Detach(Handle<> screen) override;
    void UpdateBounds() override;

    GameObjectEditor shadowAnchor;
    Handle<> shadow;
};
} // namespace Game

Handle<Game::Nest> CreateNest(const Handle<>& screen);
