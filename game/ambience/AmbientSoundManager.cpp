#include "game/ambience/AmbientSoundManager.h"

#include "engine/sound/SoundLib.h"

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

void AmbientSoundManager::StopFireSound()
{
    if (fireSound.Get() == nullptr)
        return;
    sndStop(fireSound->engineSound);
    fireSound = ChannelRef();
}
} // namespace Game

Handle<Game::AmbientSoundManager> CreateAmbientSoundManager()
{
    return CreateObject<Game::AmbientSoundManager>();
}
