#include "game/ambience/Blizzard.h"

namespace Game
{
Blizzard::Blizzard(uint8_t flag) : ShadowMap(BaseOnly{})
{
    Init(flag);
}

void Blizzard::Init(uint8_t) {}
} // namespace Game

Handle<Game::Blizzard> CreateBlizzard()
{
    return CreateObject<Game::Blizzard>(uint8_t{0});
}

Handle<Game::Blizzard> CreateBlizzard(uint8_t flag)
{
    return CreateObject<Game::Blizzard>(flag);
}
