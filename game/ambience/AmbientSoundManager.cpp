#include "game/ambience/AmbientSoundManager.h"

#include "engine/sound/SoundLib.h"
#include "game/app/Game.h"
#include "game/buildings/Factory.h"
#include "game/buildings/MainBuilding.h"
#include "game/buildings/ShuttleStation.h"
#include "game/objects/GameScreen.h"
#include "game/level/Level.h"

namespace Game
{
AmbientSoundManager::AmbientSoundManager()
{
    menu = false;
    timer = 0.0f;
    fadeVolume = 0.0f;
    effectsPaused = false;
    freezePaused = false;
    updateWhenPaused = true;
}

void AmbientSoundManager::StartMenuMusic() {}

void AmbientSoundManager::StopAll()
{
    if (SoundChannel* track = music.Get())
    {
        sndStop(track->engineSound);
        music = ChannelRef();
    }
    if (SoundChannel* loop = ambienceLoop.Get())
    {
        sndStop(loop->engineSound);
        ambienceLoop = ChannelRef();
    }
    ambience = SoundRef();
    for (int32_t i = 0; i < effects.Count(); ++i)
        if (SoundChannel* call = effects.ItemAt(i).Get())
            sndStop(call->engineSound);
    effects.Clear();
}

void AmbientSoundManager::StopFireSound()
{
    if (fireSound.Get() == nullptr)
        return;
    sndStop(fireSound->engineSound);
    fireSound = ChannelRef();
}

void AmbientSoundManager::SetAmbienceVolume(bool stop)
{
    if (SoundChannel* loop = ambienceLoop.Get())
        loop->SetStopped(stop);
}

void AmbientSoundManager::PauseEffects(bool pause)
{
    auto* screen = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->levelScreen.Get()) : nullptr;
    if (screen == nullptr)
        return;
    auto collect = [&](const ChannelRef& channel)
    {
        if (channel)
            pausedEffects.Append(channel);
    };
    for (int32_t i = 0; i < screen->objects.Count(); ++i)
    {
        __BaseClass__* object = screen->objects.ItemAt(i).Get();
        if (auto* main = dynamic_cast<MainBuilding*>(object))
            collect(main->runChannel);
        if (auto* factory = dynamic_cast<Factory*>(object))
        {
            collect(factory->channel1);
            collect(factory->channel2);
        }
        if (auto* station = dynamic_cast<ShuttleStation*>(object))
            collect(station->channel);
    }
    for (int32_t i = 0; i < pausedEffects.Count(); ++i)
    {
        SoundLibEntry* sound = pausedEffects.ItemAt(i)->engineSound;
        if (pause)
        {
            if (sndIsPlaying(sound))
                sndPause(sound);
        }
        else
        {
            sndStop(sound);
        }
    }
}

void AmbientSoundManager::StopEffects()
{
    if (gGame == nullptr || gGame->levelScreen.Get() == nullptr)
        return;
    while (pausedEffects.Count() > 0)
    {
        SoundLibEntry* sound = pausedEffects.ItemAt(0)->engineSound;
        if (!sndIsPlaying(sound))
            sndPlay(sound, -1);
        pausedEffects.RemoveAt(0);
    }
}

bool AmbientSoundManager::IsQuiet()
{
    for (int32_t i = voices.Count() - 1; i >= 0; --i)
        if (voices.ItemAt(i).Get() == nullptr || !voices.ItemAt(i)->IsPlaying())
            voices.RemoveAt(i);
    auto* screen = gGame != nullptr ? dynamic_cast<Level*>(gGame->currentScreen.Get()) : nullptr;
    if (screen != nullptr && screen->quiet)
        return false;
    return voices.Count() == 0;
}
} // namespace Game

Handle<Game::AmbientSoundManager> CreateAmbientSoundManager()
{
    return CreateObject<Game::AmbientSoundManager>();
}
