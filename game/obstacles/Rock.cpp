#include "game/obstacles/Rock.h"

#include "game/objects/CheckedCast.h"

namespace Game
{
Rock::Rock()
{
    Init();
}

void Rock::Init() {}
} // namespace Game

Handle<Game::Rock> CreateRock()
{
    return CreateObject<Game::Rock>();
}

Handle<Game::Rock> CastToRock(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::Rock>(slot, object);
}
