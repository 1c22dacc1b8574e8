#include "game/ambience/Fish.h"

namespace Game
{
Fish::Fish(Handle<> zone, int32_t kind)
{
    Init(zone, kind);
}

void Fish::Init(Handle<>, int32_t) {}
} // namespace Game

Handle<Game::Fish> CreateFish(const Handle<>& zone, int32_t kind)
{
    return CreateObject<Game::Fish>(zone, kind);
}
