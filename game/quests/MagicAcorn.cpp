#include "game/quests/MagicAcorn.h"

namespace Game
{
MagicAcorn::MagicAcorn(GameObjectEditor* placement)
{
    Init(placement);
}

void MagicAcorn::Init(GameObjectEditor*) {}
} // namespace Game

Handle<Game::MagicAcorn> CreateMagicAcorn(Game::GameObjectEditor* placement)
{
    return CreateObject<Game::MagicAcorn>(placement);
}
