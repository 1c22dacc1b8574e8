#include "game/ambience/Wisps.h"

namespace Game
{
Wisps::Wisps()
{
    Init(0);
}

Wisps::Wisps(int32_t mode)
{
    Init(mode);
}

void Wisps::Init(int32_t)
{
    // The object keeps its own kind record, whatever record it is created from.
    editorRecord = &ownRecord;
}
} // namespace Game

Handle<Game::Wisps> CreateWisps()
{
    return CreateObject<Game::Wisps>();
}

Handle<Game::Wisps> CreateWisps(int32_t mode)
{
    return CreateObject<Game::Wisps>(mode);
}
