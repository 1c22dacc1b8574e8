#include "game/presentation/SoundResource.h"

#include "engine/app/Log.h"
#include "engine/files/FileManager.h"
#include "engine/sound/FileSND.h"
#include "engine/sound/SoundLib.h"
#include "engine/sound/SoundLibEntry.h"
#include "game/presentation/SoundManager.h"

#include <algorithm>

namespace
{

// Sound names come from data files: one that reaches outside the program folder and the pack gets
// no engine sound at all, so that the record is silent rather than an instance of nothing.
SoundLibEntry* EngineSoundByName(const PoolString& name, int group)
{
    if (!fileIsConfinedName(name.CStr()))
    {
        appLog("Refused a sound name outside the game folder: %s", name.CStr());
        return nullptr;
    }
    SoundLibEntry* sound = sndGetByName(name.CStr(), group);
    // A name that neither the sound script nor a sound file's extension answers stays silent; the
    // log says which was missing.
    if (sound == nullptr && name.Length() > 0 && sndTableFind(name.CStr()) == nullptr &&
        !sndHasExtension(name.CStr(), "wav") && !sndHasExtension(name.CStr(), "ogg"))
        appLog("Sound was not found: %s", name.CStr());
    return sound;
}

} // namespace

SoundChannel::SoundChannel(SoundLibEntry* sound)
{
    ResourceTable::Register(this);
    engineSound = sound;
}

SoundChannel::~SoundChannel()
{
    sndRelease(engineSound);
    ResourceTable::Unregister(this);
}

bool SoundChannel::IsPlaying() const
{
    return engineSound && sndIsPlaying(engineSound);
}

void SoundChannel::SetStopped(bool stopped)
{
    const bool playing = sndIsPlaying(engineSound);
    if (stopped && playing)
        sndPause(engineSound);
    else if (!stopped && !playing)
        sndPlay(engineSound, -1);
}

SoundResource::SoundResource(const PoolString& soundName)
{
    ResourceTable::Register(this);
    name = soundName;
    engineSound = EngineSoundByName(name, kSoundGroupSound);
}

SoundResource::~SoundResource()
{
    sndRelease(engineSound);
    name.Free();
    ResourceTable::Unregister(this);
}

float SoundPanForX(float x)
{
    return std::clamp((x - 512.0f) * (1.0f / 512.0f), -1.0f, 1.0f);
}

ChannelRef SoundResource::Start(bool loop, const float* pan)
{
    if (!engineSound)
        return ChannelRef(new SoundChannel(nullptr));
    SoundLibEntry* instance = sndGetByName(name.CStr(), kSoundGroupSound);
    SoundChannel* channel;
    try
    {
        channel = new SoundChannel(instance);
    }
    catch (...)
    {
        sndRelease(instance);
        throw;
    }
    ResourceTableRef<SoundChannel> held(channel);
    if (instance)
    {
        sndSetVolume(instance, 1.0f);
        if (pan)
            sndSetPan(instance, *pan);
    }
    // -1 keeps the loop mode of the sound's script section.
    sndPlay(instance, loop ? 1 : -1);
    if (gSoundManager)
        gSoundManager->AddChannel(gSoundManager->channels.Count(), channel);
    return ChannelRef(channel);
}

ChannelRef SoundResource::PlayAt(float x, bool loop)
{
    const float pan = SoundPanForX(x);
    return Start(loop, &pan);
}

ChannelRef SoundResource::Play(bool loop)
{
    return Start(loop, nullptr);
}

float SoundResource::GetLength() const
{
    return float(sndGetLength(engineSound));
}

SoundInstance::SoundInstance(const PoolString& soundName) : SoundChannel(nullptr)
{
    engineSound = EngineSoundByName(soundName, kSoundGroupMusic);
    if (!engineSound)
    {
        ResourceTable::Unregister(this);
        throw 0;
    }
}

void SoundInstance::Play()
{
    if (engineSound)
        sndPlay(engineSound, 1);
    sndSetGroupVolume(gSoundManager ? gSoundManager->musicVolume : 1.0f, kSoundGroupMusic);
}
