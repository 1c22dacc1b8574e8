#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// The bar of bonus buttons.
class BonusBar : public GameObject
{
public:
    explicit BonusBar(const PoolArray<Handle<>>& bonuses);

    // The constructor body.
    void Init(const PoolArray<Handle<>>& bonuses);

    Handle<> handle;
    PoolArray<Handle<>> bonuses;
    int32_t value = 0;
};
} // namespace Game

Handle<Game::BonusBar> CreateBonusBar(const PoolArray<Handle<>>& bonuses);
