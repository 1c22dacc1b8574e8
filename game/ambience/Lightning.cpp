#include "game/ambience/Lightning.h"

namespace Game
{
Lightning::Lightning()
{
    Init();
}

void Lightning::Init() {}
} // namespace Game

Handle<Game::Lightning> CreateLightning()
{
    return CreateObject<Game::Lightning>();
}
