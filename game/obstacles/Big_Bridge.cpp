#include "game/obstacles/Big_Bridge.h"

namespace Game
{
Big_Bridge::Big_Bridge()
{
    Init();
}

void Big_Bridge::Init() {}
} // namespace Game

Handle<Game::Big_Bridge> CreateBig_Bridge()
{
    return CreateObject<Game::Big_Bridge>();
}
