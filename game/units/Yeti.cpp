#include "game/units/Yeti.h"

namespace Game
{
Yeti::Yeti()
{
    Init();
}

void Yeti::Init() {}
} // namespace Game

Handle<Game::Yeti> CreateYeti()
{
    return CreateObject<Game::Yeti>();
}
