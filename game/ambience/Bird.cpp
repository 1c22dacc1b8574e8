#include "game/ambience/Bird.h"

namespace Game
{
Bird::Bird(int32_t kind)
{
    Init(kind);
}

void Bird::Init(int32_t) {}
} // namespace Game

Handle<Game::Bird> CreateBird(int32_t kind)
{
    return CreateObject<Game::Bird>(kind);
}
