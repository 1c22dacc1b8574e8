#include "game/hud/BonusBar.h"

namespace Game
{
BonusBar::BonusBar(const PoolArray<Handle<>>& bonuses)
{
    Init(bonuses);
}

void BonusBar::Init(const PoolArray<Handle<>>&) {}
} // namespace Game

Handle<Game::BonusBar> CreateBonusBar(const PoolArray<Handle<>>& bonuses)
{
    return CreateObject<Game::BonusBar>(bonuses);
}
