#include "game/ambience/Blizzard.h"

namespace Game
{
// A night-layer base whose target clears to transparent.
Blizzard::Blizzard(uint8_t flag) : ShadowMap(0, 100.0f)
{
    Init(flag);
}

void Blizzard::Init(uint8_t flag)
{
    sandstorm = flag != 0;
}
} // namespace Game

Handle<Game::Blizzard> CreateBlizzard()
{
    return CreateObject<Game::Blizzard>(uint8_t{0});
}

Handle<Game::Blizzard> CreateBlizzard(uint8_t flag)
{
    return CreateObject<Game::Blizzard>(flag);
}
