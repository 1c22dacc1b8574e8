#include "game/obstacles/ElderHut.h"

namespace Game
{
ElderHut::ElderHut()
{
    Init();
}

void ElderHut::Init() {}
} // namespace Game

Handle<Game::ElderHut> CreateElderHut()
{
    return CreateObject<Game::ElderHut>();
}
