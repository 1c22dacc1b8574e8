#include "game/obstacles/Wagon.h"

namespace Game
{
Wagon::Wagon()
{
    Init();
}

void Wagon::Init() {}
} // namespace Game

Handle<Game::Wagon> CreateWagon()
{
    return CreateObject<Game::Wagon>();
}
