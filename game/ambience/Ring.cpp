#include "game/ambience/Ring.h"

namespace Game
{
Ring::Ring(const FloatPoint* first, const FloatPoint* second, const FloatPoint* third)
{
    Init(first, second, third);
}

void Ring::Init(const FloatPoint*, const FloatPoint*, const FloatPoint*) {}
} // namespace Game

Handle<Game::Ring> CreateRing(const FloatPoint* first, const FloatPoint* second, const FloatPoint* third)
{
    return CreateObject<Game::Ring>(first, second, third);
}
