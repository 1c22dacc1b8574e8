#pragma once

#include "core/Handle.h"
#include "game/buildings/FoodSource.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// A berry bush: starts full.
class Bush : public FoodSource
{
public:
    explicit Bush(Handle<> screen);

    // The constructor body.
    void Init(Handle<> screen);

    void Detach(Handle<> screen) override;
    void UpdateBounds() override;

    // Follows the placement record; the shadow stands on it.
    GameObjectEditor shadowAnchor;
    Handle<> shadow;
};
} // namespace Game

Handle<Game::Bush> CreateBush(const Handle<>& screen);
