#include "game/units/Druid.h"

namespace Game
{
Druid::Druid(Handle<> hut)
{
    Init(hut);
}

void Druid::Init(Handle<> hut)
{
    this->hut = hut;
}
} // namespace Game

Handle<Game::Druid> CreateDruid(const Handle<>& hut)
{
    return CreateObject<Game::Druid>(hut);
}
