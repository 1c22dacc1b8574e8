#include "game/level/ShadowMap.h"

namespace Game
{
ShadowMap::ShadowMap(int32_t argument)
{
    Init(argument);
}

void ShadowMap::Init(int32_t) {}

ShadowMap::ShadowMap(BaseOnly) {}
} // namespace Game

Handle<Game::ShadowMap> CreateShadowMap(int32_t argument)
{
    return CreateObject<Game::ShadowMap>(argument);
}
