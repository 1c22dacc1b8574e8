#include "game/quests/BrokenBoat.h"

namespace Game
{
BrokenBoat::BrokenBoat()
{
    Init();
}

void BrokenBoat::Init() {}
} // namespace Game

Handle<Game::BrokenBoat> CreateBrokenBoat()
{
    return CreateObject<Game::BrokenBoat>();
}
