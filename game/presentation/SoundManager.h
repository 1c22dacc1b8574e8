#pragma once
// The one sound manager: starts the engine's sound library with the sound script, keeps the list
// of playing channels and the two group volumes, and shuts the library down at the end.

#include "core/PoolArray.h"
#include "core/ResourceRef.h"
#include "game/presentation/SoundResource.h"

class SoundManager
{
public:
    SoundManager();
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Shutdown: unloads the script's sounds, releases the channels, stops the library, then
    // destroys the manager (the global no longer names it).
    void Release();

    // The list takes a table reference of the channel.
    void AddChannel(int32_t index, SoundChannel* channel);
    void RemoveChannel(int32_t index);
    void ClearChannels();
    // Stops and rewinds every playing channel; the list is kept.
    void StopAll();
    // Frees the channels that only the list holds and whose sound has ended; run after every step.
    void SweepFinishedChannels();

    PoolArray<ResourceTableRef<SoundChannel>> channels{16};
    float effectsVolume = 1.0f; // last given to group 0
    float musicVolume = 1.0f;   // last given to group 1
};

extern SoundManager* gSoundManager;

// Sets a sound group's volume (0 effects, 1 music) in the engine and keeps it in the manager.
void ApplyGroupVolume(float volume, int group);
