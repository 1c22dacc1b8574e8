#include "game/ambience/FootPrint.h"

namespace Game
{
FootPrint::FootPrint(int32_t direction, const FloatPoint* position, const FloatPoint* second)
{
    Init(direction, position, second);
}

void FootPrint::Init(int32_t, const FloatPoint*, const FloatPoint*) {}
} // namespace Game

Handle<Game::FootPrint> CreateFootPrint(int32_t direction, const FloatPoint* position, const FloatPoint* second)
{
    return CreateObject<Game::FootPrint>(direction, position, second);
}
