#include "game/presentation/Commix.h"

namespace Game
{
Commix::Commix(const char* fileName, int32_t screenId)
{
    Init(fileName, screenId);
}

void Commix::Init(const char*, int32_t) {}
} // namespace Game

Handle<Game::Commix> CreateCommix(const char* fileName, int32_t screenId)
{
    return CreateObject<Game::Commix>(fileName, screenId);
}
