#include "game/ambience/Wisp.h"

namespace Game
{
Wisp::Wisp(Handle<> group, int32_t mode)
{
    Init(group, mode);
}

void Wisp::Init(Handle<>, int32_t) {}
} // namespace Game

Handle<Game::Wisp> CreateWisp(const Handle<>& group, int32_t mode)
{
    return CreateObject<Game::Wisp>(group, mode);
}
