#include "game/obstacles/Rock.h"

namespace Game
{
Rock::Rock()
{
    Init();
}

void Rock::Init() {}
} // namespace Game

Handle<Game::Rock> CreateRock()
{
    return CreateObject<Game::Rock>();
}
