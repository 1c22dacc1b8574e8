#include "game/ambience/AmbientSoundManager.h"
#include "game/ambience/WeatherEffectManager.h"

#include "core/Random.h"
#include "engine/app/MissingFile.h"
#include "engine/app/Log.h"
#include "engine/sound/SoundLib.h"
#include "game/app/Game.h"
#include "game/app/GameFailure.h"
#include "game/buildings/BuildingCasts.h"
#include "game/buildings/Factory.h"
#include "game/buildings/MainBuilding.h"
#include "game/buildings/ShuttleStation.h"
#include "game/level/Level.h"
#include "game/metadata/views/LevelViews.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundManager.h"
#include "game/units/DruidBear.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Game
{
namespace
{
// The ambience loop of each ambience kind; kind 0 has none.
constexpr const char* kAmbienceSounds[] = {
    nullptr,       "amb_forest",   "amb_forest_river", "amb_burne_forest", "amb_desert", "sea",
    "amb_winter2", "amb_blizzard", "amb_waterfall",    "amb_lava",         "amb_geyser", "amb_cave"};
constexpr const char* kMenuMusic = "data\\music\\music5.ogg";

float MusicVolume()
{
    return gSoundManager != nullptr ? gSoundManager->musicVolume : 1.0f;
}

// Drops the channels whose sound has ended.
void DropFinished(PoolArray<ChannelRef>& channels)
{
    for (int32_t i = 0; i < channels.Count();)
        if (channels.ItemAt(i).Get() == nullptr || channels.ItemAt(i)->engineSound == nullptr ||
            !sndIsPlaying(channels.ItemAt(i)->engineSound))
            channels.RemoveAt(i);
        else
            ++i;
}
} // namespace

std::string LevelMusicFile(int32_t kind)
{
    if (kind >= 1 && kind <= 8)
        return "data\\music\\music" + std::to_string(kind) + ".ogg";
    if (kind == 9)
        return "data\\music\\music_newyear.ogg";
    return {};
}

const char* AmbienceSoundName(int32_t kind)
{
    return kind >= 1 && kind <= 11 ? kAmbienceSounds[kind] : nullptr;
}

AmbientSoundManager::AmbientSoundManager()
{
    menu = false;
    elapsed = 0.0f;
    fade = 0.0f;
    effectsPaused = false;
    freezePaused = false;
    updateWhenPaused = true;
}

void AmbientSoundManager::StartMenuMusic()
{
    // A switch that stopped the music in menu mode (a level that could not load, a briefing
    // without its row) leaves none held: the menu music starts again then.
    if (menu && music.Get() != nullptr)
        return;
    StopAll();
    fade = 0.0f;
    levelSoundSettings = Handle<>();
    elapsed = 0.0f;
    menu = true;
    PlayMusic();
    ApplyFade();
    effectsPaused = false;
    // A freeze bonus of a level left behind silences no other.
    freezePaused = false;
    // Loops of a level left behind must never be resumed in another.
    pausedEffects.Clear();
}

void AmbientSoundManager::StartLevel(Handle<> settings)
{
    StopAll();
    fade = 0.0f;
    levelSoundSettings = settings;
    elapsed = 0.0f;
    menu = false;
    PlayAmbience();
    PlayMusic();
    ApplyFade();
    effectsPaused = false;
    freezePaused = false;
    pausedEffects.Clear();
}

void AmbientSoundManager::ApplyFade()
{
    if (music.Get() != nullptr)
        sndSetGroupVolume(MusicVolume() * fade, kSoundGroupMusic);
    if (ambienceLoop.Get() != nullptr && ambienceLoop->engineSound != nullptr)
        sndSetVolume(ambienceLoop->engineSound, fade);
}

void AmbientSoundManager::PlayMusic()
{
    std::string file;
    if (menu)
        file = kMenuMusic;
    else if (auto* settings = dynamic_cast<Metadata::LevelSoundSettings*>(levelSoundSettings.Get()))
        file = LevelMusicFile(settings->native->Music);
    if (file.empty())
        return;
    try
    {
        music = ChannelRef(GetSoundInstance(PoolString(file.c_str())).Get());
    }
    catch (int)
    {
        ForgetToleratedFailure();
        // A missing track leaves the screen without music rather than ending the game.
        appLogMissingFile("Music", file.c_str());
        return;
    }
    if (menu)
    {
        sndPlay(music->engineSound, 1);
        sndSetGroupVolume(MusicVolume(), kSoundGroupMusic);
    }
    else
    {
        static_cast<SoundInstance*>(music.Get())->Play();
    }
}

void AmbientSoundManager::PlayAmbience()
{
    auto* settings = dynamic_cast<Metadata::LevelSoundSettings*>(levelSoundSettings.Get());
    if (settings == nullptr)
        return;
    const int32_t kind = settings->native->Ambient;
    if (kind < 1 || kind > 11)
        return;
    ambience = SoundRef(GetSound(PoolString(kAmbienceSounds[kind])).Get());
    if (ambience.Get() != nullptr)
        ambienceLoop = ambience->Play(true);
}

void AmbientSoundManager::Update(float dt)
{
    elapsed += dt;
    if (fade < 1.0f)
    {
        fade = std::clamp(fade + 0.5f * dt, 0.0f, 1.0f);
        ApplyFade();
    }
    if (auto* settings = dynamic_cast<Metadata::LevelSoundSettings*>(levelSoundSettings.Get()))
    {
        Handle<Metadata::AnimalSounds> animals = settings->GetAnimalSounds();
        const std::pair<Handle<Metadata::AnimalSound>, const char*> calls[] = {
            {animals->GetElkSound(), kAnimalCallSounds[0]},
            {animals->GetOwlSound(), kAnimalCallSounds[1]},
            {animals->GetSheepSound(), kAnimalCallSounds[2]}};
        for (const auto& [animal, name] : calls)
        {
            if (!animal->native->Enabled || !RollAnimalCall(*animal->native, dt))
                continue;
            // A point on the screen, y first; only x pans the call.
            RandomStep();
            const uint32_t s = RandomStep();
            const float x = float((s ^ (s >> 15)) % 1025u);
            if (ResourceTableRef<SoundResource> sound = GetSound(PoolString(name)))
                effects.Append(sound->PlayAt(x, false));
        }
    }
    DropFinished(effects);
}

bool AmbientSoundManager::RollAnimalCall(const MetadataNative::AnimalSound& animal, float dt)
{
    return RollPeriodicChance(elapsed, dt, animal.Period, animal.Chance);
}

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
    // The burning forest's ambience is the fire's sound: it ends with the last fire. The channel
    // stays held, so the pause menu's resume must leave it alone (see SetAmbienceVolume).
    if (SoundChannel* loop = ambienceLoop.Get())
        sndStop(loop->engineSound);
    if (fireSound.Get() == nullptr)
        return;
    sndStop(fireSound->engineSound);
    fireSound = ChannelRef();
}

void AmbientSoundManager::SetAmbienceVolume(bool stop)
{
    auto* level = gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
    // On level 8 the ambience is the fire's, stopped for good once the last fire is out: closing
    // the pause menu must not bring it back.
    const bool fireOut = level != nullptr && level->levelNumber == 8 && level->NothingBurning();
    if (SoundChannel* loop = ambienceLoop.Get(); loop != nullptr && !fireOut)
        loop->SetStopped(stop);
    // The rain's loop pauses with the ambience.
    if (level != nullptr)
        if (auto* weather = dynamic_cast<WeatherEffectManager*>(level->weatherEffects.Get()))
            weather->SetSoundStopped(stop);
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
        if (Handle<DruidBear> bear = CastToDruidBear(screen->objects.ItemAt(i).Slot(), object);
            bear.Slot() > 0)
        {
            collect(bear->runChannel);
            collect(bear->digChannel);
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
    // Stopped loops are done with: a later resume must not start them again.
    if (!pause)
        pausedEffects.Clear();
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
    auto* screen = gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
    if (screen != nullptr && screen->quiet)
        return false;
    DropFinished(voices);
    return voices.Count() == 0;
}
} // namespace Game

Handle<Game::AmbientSoundManager> CreateAmbientSoundManager()
{
    return CreateObject<Game::AmbientSoundManager>();
}

bool RollPeriodicChance(float elapsed, float dt, float period, float chance)
{
    if (period == 0.0f || chance == 0.0f)
        return false;
    // In double, as the engine's fmod: the step that crosses a multiple sees a remainder below dt.
    const float r = float(std::fmod(double(elapsed), double(period)));
    if (dt < r)
        return false;
    return chance >= float(RandomInt(0, 100));
}
