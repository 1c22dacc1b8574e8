#include "game/units/Yeti.h"
#include "game/objects/CheckedCast.h"

namespace Game
{
Yeti::Yeti()
{
    Init();
}

void Yeti::Init() {}
} // namespace Game

Handle<Game::Yeti> CreateYeti()
{
    return CreateObject<Game::Yeti>();
}

Handle<Game::Yeti> CastToYeti(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::Yeti>(slot, object);
}
