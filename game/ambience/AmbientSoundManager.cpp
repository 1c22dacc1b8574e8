#include "game/ambience/AmbientSoundManager.h"

namespace Game
{
AmbientSoundManager::AmbientSoundManager()
{
    menu = false;
    timer = 0.0f;
    fadeVolume = 0.0f;
    value16 = 0;
    updateWhenPaused = true;
}

void AmbientSoundManager::StartMenuMusic() {}

void AmbientSoundManager::StopAll() {}
} // namespace Game

Handle<Game::AmbientSoundManager> CreateAmbientSoundManager()
{
    return CreateObject<Game::AmbientSoundManager>();
}
